"""The one error type of the generator: a table that cannot be turned into code."""


class SchemaError(Exception):
    """Collects every problem found in a table; each line names the row it concerns."""

    def __init__(self, problems):
        self.problems = list(problems)
        super().__init__("\n".join(self.problems))
