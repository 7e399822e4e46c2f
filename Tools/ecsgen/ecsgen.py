#!/usr/bin/env python3
"""Validates the component table and writes the generated entity API.

    ecsgen.py --schema Schema/components.json --out <build>/Sources/Generated
    ecsgen.py --schema ... --check          validate only
    ecsgen.py --schema ... --list-outputs   print the files a run writes

Every row names the feature that owns it (`ownedBy`): a folder of --features
(by default Sources/Features of this checkout), or Core.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ecsgen import features, generate, schema as schema_module, validate  # noqa: E402
from ecsgen.errors import SchemaError  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--schema", required=True)
    parser.add_argument("--out")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--list-outputs", action="store_true")
    parser.add_argument("--features", default=features.default_root(), help="the folder of the feature folders")
    args = parser.parse_args(argv)
    try:
        table = schema_module.load(args.schema)
        validate.validate(table, features.available(args.features))
        files = generate.render(table)
    except SchemaError as error:
        for problem in error.problems:
            print("%s: error: %s" % (args.schema, problem), file=sys.stderr)
        return 1
    if args.list_outputs:
        print(";".join(sorted(files)))
        return 0
    if args.check:
        return 0
    if not args.out:
        parser.error("--out is required unless --check or --list-outputs is given")
    for stale in generate.write(files, args.out):
        print("ecsgen: removed %s, which the table no longer produces" % stale)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
