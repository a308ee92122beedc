"""Opening a PNG for a check: a missing or unreadable file becomes one fault line instead of an exception."""
from PIL import Image, UnidentifiedImageError


def open_png(path, report):
    """The loaded image, or None after reporting why it cannot be used."""
    if not path.exists():
        report.fault(path, "missing file")
        return None
    try:
        with Image.open(path) as image:
            if image.format != "PNG":
                report.fault(path, f"not a PNG (found {image.format})")
                return None
            image.load()
            return image.copy()
    except (UnidentifiedImageError, OSError):
        report.fault(path, "not a PNG (the file does not read as an image)")
        return None
