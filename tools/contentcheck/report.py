"""Collects content faults and prints each as one line: the file (as the user named the folder), then what is
wrong and where."""
import sys


class Report:
    def __init__(self, root, shown_root):
        self.root, self.shown_root = root, shown_root.rstrip("/")
        self.faults = 0

    def name(self, path):
        try:
            return f"{self.shown_root}/{path.relative_to(self.root).as_posix()}"
        except ValueError:
            return str(path)

    def fault(self, path, message):
        self.faults += 1
        print(f"{self.name(path)}: {message}", file=sys.stdout, flush=True)
