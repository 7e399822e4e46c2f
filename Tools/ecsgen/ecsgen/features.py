"""The owners a row may name: the feature folders of the game's sources, or the core."""

import os

from .errors import SchemaError

CORE = "Core"


def default_root():
    """Sources/Features of the checkout this generator belongs to."""
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "..", "Sources", "Features"))


def available(root):
    """Every folder name directly below `root`, and the core."""
    try:
        names = {entry.name for entry in os.scandir(root) if entry.is_dir()}
    except OSError as error:
        raise SchemaError(["cannot list the feature folders in %s: %s" % (root, error)])
    return names | {CORE}
