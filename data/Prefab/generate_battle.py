#!/usr/bin/env python3
"""Writes the battle's templates: the five maps, the normal block of each map, one boss model per
boss stage of Stage_Item.csv, one ball per cannon level of MergeItem_Item.csv and the pooled
effects. Run it from anywhere after changing the tables or the layout below:

    python3 data/Prefab/generate_battle.py

Layout (world units, seen from the main camera above: +X right, +Z up the screen; the camera's
orthographic size of 24 shows z -24 to 24 and x -13.5 to 13.5). The road is the upper half of the
screen: blocks appear just above its top edge (z 26) and walk 28 units down to the end line at
z -2, below which the board lies. At the tables' block speeds of 2.5 to 4 units a second that is
7 to 11 seconds, which leaves the cannons time to fire after the stage's opening wait of
rowDelayTime + 2 seconds. Five spawn points 5.2 apart span the road's 27 units.
"""
import csv
import json
from pathlib import Path

HERE = Path(__file__).resolve().parent
TABLES = HERE.parent / "tables"

ROAD_TOP = 26.0     # z of the spawn points
ROAD_END = -2.0     # z of the end line: a block that reaches it loses the stage
BLOCK = 4.4         # edge of a normal block
BLOCK_HEIGHT = 8.0  # tall colliders, so balls fired from any height of a cannon meet them
BOSS = 10.0         # edge of a boss

# A ball crosses the road in well under a second: the launch push (forward x attackSpeed x 7,
# spread over one 1/50 s physics step) on this mass gives 36-52 units per second for attackSpeed
# 910-1300. It flies flat (no gravity, height locked), loses nothing to drag and bounces off the
# side walls without losing speed.
BALL_MASS = 3.5
BALL_RADIUS_MIN = 0.45
BALL_RADIUS_MAX = 0.8

MAP_COLOURS = ["#3b7d4f", "#8a7a4c", "#4c6d8a", "#7a4c8a", "#8a4c4c"]  # the road of maps 1-5
VERGE_COLOURS = ["#2c5e3b", "#685c39", "#394f66", "#5b3967", "#673939"]
BLOCK_COLOURS = ["#e0a030", "#d06a3a", "#4aa0d8", "#b070e0", "#e05050"]
BOSS_COLOURS = {"A": "#7a2230", "B": "#a8432c", "C": "#d97b4a"}  # healthy, hurt, nearly dead
OUTLINE = "#1b2233"
ROAD_WIDTH = 27.0


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=2) + "\n")


def kinematic_body():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


def shape(kind, size, colour, outline=None, width=0, corner=0, order=0):
    look = {"type": "ShapeRenderer", "shape": kind, "size": size, "color": colour}
    if outline is not None:
        look.update({"outlineColor": outline, "outlineWidth": width})
    if corner:
        look["cornerRadius"] = corner
    if order:
        look["sortingOrder"] = order
    return look


def hit_flash(size):
    # A pale box just over the block's own, shown for a tenth of a second on each hit.
    return {"name": "shadow", "active": False,
            "components": [shape("box", [size + 0.3, size + 0.1, size + 0.3], "#ffffffa0",
                                 corner=0.5)]}


def health_text(above, height):
    # The hit points, written over the block (a text stands at its own object's height).
    return {"name": "healthText", "position": [0, above, 0],
            "components": [{"type": "TextMesh", "text": "100", "size": height, "bold": True,
                            "color": "#ffffff", "outlineColor": "#1b2233"}]}


def block(name, colour):
    return {
        "name": name,
        "tag": "Brick",
        "components": [
            {"type": "Brick"},
            {"type": "BoxCollider", "size": [BLOCK, BLOCK_HEIGHT, BLOCK]},
            kinematic_body(),
            shape("box", [BLOCK, BLOCK, BLOCK], colour, OUTLINE, 2, corner=0.5),
        ],
        "children": [hit_flash(BLOCK), health_text(BLOCK / 2 + 0.2, 2.0)],
    }


def boss(stage_id):
    model = lambda letter, on: {
        "name": "model" + letter, "active": on,
        "components": [shape("box", [BOSS, BOSS * 0.6, BOSS], BOSS_COLOURS[letter], OUTLINE, 3,
                             corner=1.2)]}
    return {
        "name": "Boss" + str(stage_id),
        "children": [{
            "name": "boss",
            "tag": "Brick",
            "components": [
                {"type": "Boss", "isPool": False},
                {"type": "BoxCollider", "size": [BOSS, BLOCK_HEIGHT, BOSS]},
                kinematic_body(),
            ],
            "children": [model("A", True), model("B", False), model("C", False),
                         hit_flash(BOSS), health_text(BOSS * 0.3 + 0.3, 3.2)],
        }],
    }


def ball_colour(share):
    # From pale yellow for the first cannons to deep red for the last.
    low, high = (255, 236, 120), (214, 48, 60)
    mixed = [round(a + (b - a) * share) for a, b in zip(low, high)]
    return "#" + "".join(f"{c:02x}" for c in mixed)


def ball(level, levels):
    share = (level - 1) / max(levels - 1, 1)
    radius = round(BALL_RADIUS_MIN + (BALL_RADIUS_MAX - BALL_RADIUS_MIN) * share, 3)
    d = round(2 * radius, 3)
    return {
        "name": "ball" + str(level),
        "components": [
            {"type": "BallBullet"},
            {"type": "SphereCollider", "radius": radius, "bounciness": 1, "friction": 0},
            {"type": "Rigidbody", "mass": BALL_MASS, "drag": 0, "useGravity": False,
             "freezePosition": [False, True, False]},
            shape("sphere", [d, d, d], ball_colour(share), OUTLINE, 1),
        ],
        # A cyan halo under the ball while double speed runs.
        "children": [{"name": "speedObject", "active": False, "position": [0, -0.05, 0],
                      "components": [shape("sphere", [d * 1.8, 0.1, d * 1.8], "#5ee0ff80")]}],
    }


def the_map(number):
    length = ROAD_TOP + 6 - ROAD_END  # on past the top edge, where the blocks come from
    middle = (ROAD_TOP + 6 + ROAD_END) / 2
    return {
        "name": "Map" + str(number),
        "components": [{"type": "Map", "camMask": True}],
        "children": [
            {"name": "road", "position": [0, 0, middle],
             "components": [shape("plane", [ROAD_WIDTH - 2, 0.01, length],
                                  MAP_COLOURS[number - 1], order=1)]},
            {"name": "verge", "position": [0, -0.01, middle],
             "components": [shape("plane", [ROAD_WIDTH + 4, 0.01, length],
                                  VERGE_COLOURS[number - 1])]},
        ] + [
            # Lane marks between the spawn points.
            {"name": "lane" + str(i), "position": [-7.8 + 5.2 * i, 0.005, middle],
             "components": [shape("plane", [0.15, 0.01, length], "#ffffff30", order=2)]}
            for i in range(4)
        ],
    }


def look(kind, size, colour, outline=None, width=0):
    return [shape(kind, size, colour, outline, width)]


def sprite(name, size):
    return [{"type": "Sprite", "sprite": name, "width": size, "height": size, "depth": 5}]


def effect(name, seconds=None, children=None, components=None):
    entry = {"name": name, "components": list(components or [])}
    if seconds is not None:
        entry["components"].append({"type": "DeSpawnEffect", "time": seconds})
    if children:
        entry["children"] = children
    return entry


def gold_prompt_3d():
    rise = {"type": "TweenPosition", "from": [0, 0, 0], "to": [0, 0, 3], "duration": 0.8,
            "ease": "outSine", "ignoreTimeScale": False}
    text = {"type": "TextMesh", "text": "", "size": 1.6, "bold": True, "color": "#ffd84a",
            "outlineColor": OUTLINE}
    return effect("AddGoldPrompt3D", components=[{"type": "AddGoldPrompt3D"}],
                  children=[{"name": "lblText", "components": [rise, text]}])


def flying_gold():
    # The coin tagged for the gold counter's trigger: a kinematic trigger body in the gold layer.
    return {
        "name": "Gold",
        "tag": "GoldTweenEnd",
        "components": [
            {"type": "GoldFlight"},
            {"type": "SphereCollider", "isTrigger": True, "radius": 12},
            kinematic_body(),
        ] + sprite("ui_common_gold", 34),
    }


def effects():
    return [
        # On the road, in world units (the effect anchor stands above the blocks).
        effect("bulletHitVfx",            # given back by its taker after 1.2 s
               components=look("sphere", [1.2, 0.1, 1.2], "#fff3b0c0")),
        effect("bulletHitVfx_boom",
               components=look("sphere", [2.8, 0.1, 2.8], "#ff8a30d0", "#fff3b0", 2)),
        effect("deathVfx", seconds=1,
               components=look("cylinder", [6, 0.1, 6], "#ffffff70", "#ffffff", 2)),
        effect("deathFail", seconds=1, components=look("cylinder", [5, 0.1, 5], "#40404080")),
        flying_gold(),
        gold_prompt_3d(),
        # On a board piece, in the board's units (a cell is about 100 across).
        effect("ClickCoinGold", seconds=1,
               components=look("cylinder", [40, 120, 40], "#ffd84a", OUTLINE, 1)),
        effect("EffectNewItem",           # 1 s, by its taker
               components=look("cylinder", [120, 120, 120], "#ffffff50")),
        effect("EffectNewItemMerge",      # 1.2 s, by its taker
               components=look("cylinder", [140, 120, 140], "#ffe06070")),
        # Over the sell button, in the UI.
        effect("Effect_Sell", components=sprite("ui_common_gold", 56)),  # 1.7 s, by its taker
    ]


def rows(table):
    with open(TABLES / (table + ".csv"), newline="") as f:
        return list(csv.DictReader(f))


def main():
    for number in range(1, 6):
        write(HERE / "Map" / f"Map{number}.json", the_map(number))
        name = f"brick_map{number}_normal"
        write(HERE / "Enemy" / f"{name}.json", block(name, BLOCK_COLOURS[number - 1]))
    for row in rows("Stage_Item"):
        if row["type"] == "1":
            if row["cubeNumber"] != "1":
                raise SystemExit(f"boss stage {row['id']}: the model holds one enemy, "
                                 f"cubeNumber is {row['cubeNumber']}")
            write(HERE / "Boss" / f"{row['id']}.json", boss(int(row["id"])))
    levels = [int(r["level"]) for r in rows("MergeItem_Item")]
    for level in levels:
        write(HERE / "Bullet" / f"ball{level}.json", ball(level, max(levels)))
    for entry in effects():
        write(HERE / "Effect" / f"{entry['name']}.json", entry)


if __name__ == "__main__":
    main()
