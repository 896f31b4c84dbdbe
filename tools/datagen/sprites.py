"""The cannons' icons in data/sprites.json: for the shop, a rounded square in the level's colour
with the level written on it; for a level still locked in the shop, the same square in grey. Every
other look in the file is written by hand; this module keeps those as they stand, in their order,
and writes the icons after them in level order, one entry a line."""
import json

from .constants import CANNON_LEVELS, LEVEL_COLOURS

PATH = "sprites.json"


def icon_name(level):
    return f"icon_cannon_{level}_shop"


def gray_icon_name(level):
    return f"icon_cannon_{level}_gray"


def icon(level):
    return {"shape": "roundrect", "color": LEVEL_COLOURS[level], "border": "#2b2f3a",
            "borderWidth": 3, "text": str(level), "textColor": "#ffffff", "radius": 14}


def gray_icon(level):
    return {"shape": "roundrect", "color": "#8a8f98", "border": "#4a4e56", "borderWidth": 3,
            "text": str(level), "textColor": "#d8dbe0", "radius": 14}


def is_icon(name):
    return name.startswith("icon_cannon_") and (name.endswith("_shop") or name.endswith("_gray"))


def sprites_text(looks):
    entries = [f"  {json.dumps(name)}: "
               f"{json.dumps(look, ensure_ascii=False, separators=(', ', ': '))}"
               for name, look in looks.items()]
    return "{\n" + ",\n".join(entries) + "\n}\n"


def write(out, source):
    """`source` is the data folder whose sprites.json holds the hand-written looks."""
    with open(source / PATH, encoding="utf-8") as f:
        looks = {name: look for name, look in json.load(f).items() if not is_icon(name)}
    looks.update({icon_name(level): icon(level) for level in range(1, CANNON_LEVELS + 1)})
    looks.update({gray_icon_name(level): gray_icon(level) for level in range(1, CANNON_LEVELS + 1)})
    out.text(PATH, sprites_text(looks))
