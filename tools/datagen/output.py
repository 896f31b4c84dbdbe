"""Where the generators write: files by their path below a data folder, kept in memory until every
generator has run, so that a failed check in any of them writes nothing."""
import json
from pathlib import Path


class Output:
    def __init__(self):
        self.files = {}  # path below the data folder -> bytes

    def text(self, path, text):
        if path in self.files:
            raise SystemExit(f"{path}: written twice")
        self.files[path] = text.encode("utf-8")

    def json(self, path, document, indent):
        self.text(path, json.dumps(document, indent=indent) + "\n")

    def save(self, root):
        for path, data in sorted(self.files.items()):
            full = Path(root) / path
            full.parent.mkdir(parents=True, exist_ok=True)
            full.write_bytes(data)
