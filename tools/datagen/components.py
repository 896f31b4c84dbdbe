"""Component entries of the templates that more than one generator writes."""


def shape(kind, size, colour, **extra):
    """A ShapeRenderer: `kind` is its shape, `size` its box in the template's units."""
    entry = {"type": "ShapeRenderer", "shape": kind, "size": size, "color": colour}
    entry.update(extra)
    return entry
