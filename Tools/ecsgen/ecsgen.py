#!/usr/bin/env python3
"""Validates the component table and writes the generated entity API.

    ecsgen.py --schema Schema/components.json --out <build>/Sources/Generated
    ecsgen.py --schema ... --check          validate only
    ecsgen.py --schema ... --list-outputs   print the files a run writes
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ecsgen import generate, schema as schema_module, validate  # noqa: E402
from ecsgen.errors import SchemaError  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--schema", required=True)
    parser.add_argument("--out")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--list-outputs", action="store_true")
    args = parser.parse_args(argv)
    try:
        table = schema_module.load(args.schema)
        validate.validate(table)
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
    generate.write(files, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
