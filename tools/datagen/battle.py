"""The battle's templates: the battle scene (Scenes/Battle: spawn points, anchors, the road's
trigger lines and walls), the maps, the normal block of each map, one boss model per boss stage of
the stage table, one ball per cannon level and the pooled effects.

Layout (world units, seen from the main camera above: +X right, +Z up the screen, 20 screen
pixels a unit; the camera's orthographic size of 24 shows z -24 to 24 and x -13.5 to 13.5). The
road is the upper half of the screen, between the main screen's head-up display and the board,
and between its two columns of buttons: every block is in sight from the moment it appears, and
no lane runs under a button. The display's two rows end 112 pixels down (z 18.4); the button
columns leave x 84 to 456 pixels free (x -9.3 to 9.3). Blocks appear just below the display
(z 16.5) and walk down to the end line at z -2, below which the board lies; five lanes 3.6 apart
carry blocks 3.2 wide with room between them. The road's lengthwise measures are in
constants.py, since the stage table's block speeds are set for its walks: a block takes 10 to 6.5 seconds to walk it, a boss
21 to 14, which leaves the cannons time to fire after the stage's opening wait of
rowDelayTime + 2 seconds.

Looks (flat shapes seen from above): the road is a band from the display down to a red end line,
with dashed marks between the five lanes, and verges of another colour under the button columns;
a block is a rounded box in its map's colour with its hit points written on it, a boss a box two
and a half times as big whose three models darken as it weakens. Balls are small discs in their
cannon level's colour. Effects on the road are bursts standing above the blocks; the flying coin
and the sell effect live in the UI and show as sprites.
"""
import math

from . import tables
from .components import shape
from .constants import (BLOCK, BOSS, BOSS_TOP, CANNON_LEVELS, LEVEL_COLOURS, MAPS, ROAD_END,
                        ROAD_FAR, ROAD_LANES, ROAD_TOP)

# Folders whose every file this module writes.
OWNED = ["Prefab/Map", "Prefab/Enemy", "Prefab/Boss", "Prefab/Bullet", "Prefab/Effect"]

ROAD_WIDTH = 18.6   # between the main screen's button columns
LANE_SPACING = 3.6  # between the spawn points
BLOCK_HEIGHT = 8.0  # tall colliders, so balls fired from any height of a cannon meet them
ALARM_LINE = 4.0    # z of the warning line, a third of the road before its end
SCREEN_WIDTH = 27.0

# A ball crosses the road in well under a second: the launch push (forward x attackSpeed x 7,
# spread over one 1/50 s physics step) on this mass gives 36-52 units per second for attackSpeed
# 910-1300. It flies flat (no gravity, height locked), loses nothing to drag and bounces off the
# side walls without losing speed.
BALL_MASS = 3.5
BALL_RADIUS_MIN = 0.45
BALL_RADIUS_MAX = 0.8

BLOCK_COLOURS = ["#e0a030", "#d06a3a", "#4aa0d8", "#b070e0", "#e05050"]
ROAD_COLOURS = ["#34404f", "#4a4238", "#2f4552", "#433a52", "#4d3636"]  # the road's band
VERGE_COLOURS = ["#27313c", "#37302a", "#22333d", "#31293d", "#3a2828"]  # beside the road
LANE_X = [round(LANE_SPACING * (i - (ROAD_LANES - 1) / 2), 3) for i in range(ROAD_LANES)]
LANE_MARKS = [round((a + b) / 2, 3) for a, b in zip(LANE_X, LANE_X[1:])]  # between the lanes
assert len(BLOCK_COLOURS) == len(ROAD_COLOURS) == len(VERGE_COLOURS) == MAPS
BOSS_MODELS = {      # healthy, damaged, nearly dead: fill, rim
    "A": ("#8e3fd0", "#2a0d45"),
    "B": ("#d0642f", "#4a1c08"),
    "C": ("#5a2e2e", "#ff4a4a"),
}


def template(out, path, document):
    out.json(path + ".json", document, indent=2)


def kinematic_body():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


def plane(name, x, z, width, depth, colour, height=0.0, order=0):
    return {"name": name, "position": [x, height, z],
            "components": [shape("plane", [width, 0.02, depth], colour, sortingOrder=order)]}


def darker(colour, share):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(round(c * (1 - share)) for c in (r, g, b))


def hit_flash(size):
    # Stands just above the body, so that it lights the block up without hiding its number.
    return {"name": "shadow", "active": False, "position": [0, 0.6, 0],
            "components": [shape("box", [size, 0.1, size], "#ffffff70",
                                 cornerRadius=size / 9)]}


def hp_label(size, height):
    return {"name": "lblHp", "position": [0, height, 0],
            "components": [{"type": "TextMesh", "text": "", "size": size, "color": "#ffffff",
                            "bold": True, "outlineColor": "#000000d0", "sortingOrder": 2}]}


def block(name, colour):
    return {
        "name": name,
        "tag": "Brick",
        "components": [
            {"type": "Brick"},
            {"type": "BoxCollider", "size": [BLOCK, BLOCK_HEIGHT, BLOCK]},
            kinematic_body(),
            shape("box", [BLOCK - 0.2, 1, BLOCK - 0.2], colour, cornerRadius=0.4,
                  outlineColor=darker(colour, 0.45), outlineWidth=3),
        ],
        "children": [hit_flash(BLOCK - 0.2), hp_label(1.3, 1.0)],
    }


def boss_model(letter, on):
    fill, rim = BOSS_MODELS[letter]
    return {"name": "model" + letter, "active": on,
            "components": [shape("box", [BOSS - 0.2, 1, BOSS - 0.2], fill, cornerRadius=1.0,
                                 outlineColor=rim, outlineWidth=5)],
            "children": [{"name": "core", "position": [0, 0.1, 0],
                          "components": [shape("box", [BOSS - 2.4, 1, BOSS - 2.4],
                                               darker(fill, 0.3), cornerRadius=0.7)]}]}


def boss(stage_id):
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
            "children": [boss_model("A", True), boss_model("B", False), boss_model("C", False),
                         hit_flash(BOSS - 0.2), hp_label(2.4, 1.5),
                         {"name": "lblName", "position": [0, 1.5, 2.3],
                          "components": [{"type": "TextMesh", "text": "BOSS", "size": 1.1,
                                          "color": "#ffe066", "bold": True,
                                          "outlineColor": "#000000d0", "sortingOrder": 2}]}],
        }],
    }


def ball(level):
    share = (level - 1) / max(CANNON_LEVELS - 1, 1)
    radius = round(BALL_RADIUS_MIN + (BALL_RADIUS_MAX - BALL_RADIUS_MIN) * share, 3)
    return {
        "name": "ball" + str(level),
        "components": [
            {"type": "BallBullet"},
            {"type": "SphereCollider", "radius": radius, "bounciness": 1, "friction": 0},
            {"type": "Rigidbody", "mass": BALL_MASS, "drag": 0, "useGravity": False,
             "freezePosition": [False, True, False]},
            shape("sphere", [radius * 2.6, radius * 2, radius * 2.6], LEVEL_COLOURS[level],
                  outlineColor="#10141c", outlineWidth=2),
        ],
        # Double speed: a glow ring around the ball.
        "children": [{"name": "speedObject", "active": False, "position": [0, -0.05, 0],
                      "components": [shape("sphere", [radius * 3.2, 0.1, radius * 3.2],
                                           "#ffffff40", outlineColor="#80e0ff",
                                           outlineWidth=2)]}],
    }


def lane_marks():
    dash, gap = 1.6, 2.4
    marks = []
    for i, x in enumerate(LANE_MARKS):
        z = ROAD_END + 2.0
        while z < ROAD_FAR:
            marks.append(plane(f"mark{i}_{len(marks)}", x, z, 0.22, dash, "#ffffff30",
                               height=0.01, order=1))
            z += dash + gap
    return marks


def the_map(number):
    colour = ROAD_COLOURS[number - 1]
    near = ROAD_END - 0.5  # the band ends at the far side of the end line's trigger
    length = ROAD_FAR - near
    road = plane("road", 0, (ROAD_FAR + near) / 2, ROAD_WIDTH, length, colour)
    road["children"] = [
        plane("edgeLeft", -ROAD_WIDTH / 2 + 0.3, 0, 0.6, length, darker(colour, 0.35),
              height=0.01, order=1),
        plane("edgeRight", ROAD_WIDTH / 2 - 0.3, 0, 0.6, length, darker(colour, 0.35),
              height=0.01, order=1),
    ]
    verge = (SCREEN_WIDTH - ROAD_WIDTH) / 2
    verges = [plane(name, side * (ROAD_WIDTH + verge) / 2, (ROAD_FAR + near) / 2, verge, length,
                    VERGE_COLOURS[number - 1])
              for name, side in (("vergeLeft", -1), ("vergeRight", 1))]
    end_line = plane("endLine", 0, ROAD_END - 0.25, ROAD_WIDTH, 0.5, "#e04848", height=0.02,
                     order=2)
    return {
        "name": "Map" + str(number),
        "components": [{"type": "Map", "camMask": True}],
        "children": [road, *verges, *lane_marks(), end_line],
    }


def trigger_line(name, z, depth, component):
    return {"name": name, "position": [0, 2.2, z],
            "components": [{"type": "BoxCollider", "isTrigger": True,
                            "size": [SCREEN_WIDTH, 12, depth]}, {"type": component}]}


def wall(name, x, z, width, depth, **extra):
    return {"name": name, "position": [x, 2.2, z],
            "components": [dict({"type": "BoxCollider", "size": [width, 12, depth]}, **extra)]}


def battle_scene():
    points = [f"Points/p{i}" for i in range(ROAD_LANES)]
    alarm_band = 6.0
    return {
        "name": "Battle",
        "components": [
            {"type": "PoolManager"},
            {"type": "LevelManager", "points": points, "mapParent": "MapParent",
             "coinTextParent": "CoinTextParent", "bulletParent": "BulletParent",
             "vfxParent": "VfxParent", "bossParent": "BossParent"},
        ],
        "children": [
            {"name": "MapParent"},
            {"name": "CoinTextParent", "position": [0, 6, 0]},
            {"name": "BulletParent"},
            {"name": "VfxParent", "position": [0, 6, 0]},
            {"name": "BossParent", "position": [0, 2.2, BOSS_TOP]},
            {"name": "Points", "position": [LANE_X[0], 2.2, ROAD_TOP],
             "components": [{"type": "EnemySpawnGrid", "width": LANE_SPACING,
                             "executeOnAwake": True}],
             "children": [{"name": f"p{i}"} for i in range(ROAD_LANES)]},
            trigger_line("AlarmLine", ALARM_LINE, 0.5, "LevelAlarmTrigger"),
            trigger_line("EndLine", ROAD_END - 0.5, 1, "LevelTrigger"),
            {"name": "LevelAlarm", "position": [0, 0.1, ALARM_LINE + alarm_band / 2],
             "components": [{"type": "LevelAlarm"}],
             "children": [{"name": "picAlarm", "active": False, "components": [
                 shape("plane", [ROAD_WIDTH, 0.02, alarm_band], "#ff303038",
                       outlineColor="#ff5050a0", outlineWidth=3, sortingOrder=2)]}]},
            # Balls that miss end at the far end of the road, under the display.
            dict(wall("WallUp", 0, ROAD_FAR + 2, 40, 2), tag="WallUp"),
            # The side walls stand off the screen, beyond the outer runway cannons.
            wall("WallLeft", -14.5, 5, 2, 64, bounciness=1, friction=0),
            wall("WallRight", 14.5, 5, 2, 64, bounciness=1, friction=0),
        ],
    }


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
    text = {"type": "TextMesh", "text": "", "size": 1.4, "color": "#ffd54a", "bold": True,
            "outlineColor": "#000000d0", "sortingOrder": 3}
    return effect("AddGoldPrompt3D", components=[{"type": "AddGoldPrompt3D"}],
                  children=[{"name": "lblText", "components": [rise, text]}])


def flying_gold():
    # The coin tagged for the gold counter's trigger: a kinematic trigger body in the gold layer,
    # which is part of the UI, so the coin is a sprite in UI pixels.
    return {
        "name": "Gold",
        "tag": "GoldTweenEnd",
        "components": [
            {"type": "GoldFlight"},
            {"type": "SphereCollider", "isTrigger": True, "radius": 12},
            kinematic_body(),
            {"type": "Sprite", "sprite": "ui_common_gold", "width": 34, "height": 34},
        ],
    }


def burst(name, diameter, fill, rim, seconds=None, shards=0, order=3):
    """A flat burst on the road, above the blocks: a disc with a rim and `shards` chips around."""
    children = [{"name": f"shard{i}",
                 "position": [round(0.75 * diameter * math.cos(math.pi / 4 + i * 2 * math.pi /
                                                                shards), 3), 0.1,
                              round(0.75 * diameter * math.sin(math.pi / 4 + i * 2 * math.pi /
                                                               shards), 3)],
                 "rotation": [0, 45, 0],
                 "components": [shape("box", [diameter / 5, 0.1, diameter / 5], rim,
                                      sortingOrder=order)]}
                for i in range(shards)]
    look = shape("sphere", [diameter, 0.1, diameter], fill, outlineColor=rim, outlineWidth=3,
                 sortingOrder=order)
    return effect(name, seconds=seconds, components=[look], children=children or None)


def ring(name, diameter, rim, seconds=None):
    """A glow ring around a board piece, in the board's own units."""
    look = shape("cylinder", [diameter, 2, diameter], "#ffffff30", outlineColor=rim,
                 outlineWidth=4, sortingOrder=3)
    return effect(name, seconds=seconds, components=[look])


def effects():
    return [
        burst("bulletHitVfx", 1.4, "#fff3a0c0", "#ffb030"),     # given back by its taker after 1.2 s
        burst("bulletHitVfx_boom", 3.2, "#ff8a30c0", "#fff0a0", shards=4),
        burst("deathVfx", 5.0, "#ffffff40", "#ffe080", seconds=1, shards=6),
        burst("deathFail", 4.0, "#8a90a050", "#5a6070", seconds=1),
        flying_gold(),
        gold_prompt_3d(),
        ring("ClickCoinGold", 60, "#ffd54a", seconds=1),       # under a board piece
        ring("EffectNewItem", 150, "#ffffff"),                 # 1 s, by its taker
        ring("EffectNewItemMerge", 170, "#ffd04a"),            # 1.2 s, by its taker
        effect("Effect_Sell", components=[                     # 1.7 s, by its taker; in the UI
            {"type": "Sprite", "sprite": "ui_effect_newitem", "width": 120, "height": 120,
             "color": "#ff6060"}]),
    ]


def write(out):
    template(out, "Scenes/Battle", battle_scene())
    for number in range(1, MAPS + 1):
        template(out, f"Prefab/Map/Map{number}", the_map(number))
        name = f"brick_map{number}_normal"
        template(out, f"Prefab/Enemy/{name}", block(name, BLOCK_COLOURS[number - 1]))
    for row in tables.stage_rows():
        if row["type"] == 1:
            if row["cubeNumber"] != 1:
                raise SystemExit(f"boss stage {row['id']}: the model holds one enemy, "
                                 f"cubeNumber is {row['cubeNumber']}")
            template(out, f"Prefab/Boss/{row['id']}", boss(row["id"]))
    for level in range(1, CANNON_LEVELS + 1):
        template(out, f"Prefab/Bullet/ball{level}", ball(level))
    for entry in effects():
        template(out, f"Prefab/Effect/{entry['name']}", entry)
