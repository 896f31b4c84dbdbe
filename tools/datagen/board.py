"""The board's templates: the board "Prefab/Cell/Cell", the piece "Prefab/UI/UIItem/MergeItem3D",
a cannon model per level in "Prefab/Item/" and "Prefab/DisplayItem/" and the three gift boxes.

Units: the board hangs under "SceneRoot/Cells", which the scene scales by 0.024: a unit here is
0.024 world units, 0.48 screen pixels under the main camera's 20 pixels per world unit (a cell is
150 wide: 3.6 world units, 72 screen pixels). Level labels are TextMesh sizes, which are
world units whatever the scale.
"""
from .components import shape
from .constants import (CANNON_LEVELS, LEVEL_COLOURS, MERGE_CELLS, RUNWAY_CELLS,
                        RUNWAY_OPEN_LEVELS)

# Folders whose every file this module writes.
OWNED = ["Prefab/Cell", "Prefab/Item", "Prefab/DisplayItem"]

RUNWAY_SPACING = 200
CELL_SIZE = 150
MERGE_WIDTH_2, MERGE_WIDTH_3, MERGE_WIDTH_4 = 200, 170, 170
MERGE_ROW_DEPTH = 180
RUNWAY_Z, MERGE_Z = -240, -560  # the runway just below the road, the merge area above the HUD


def template(out, path, tree):
    out.json(path + ".json", tree, indent=1)


def merge_layout(count):
    """The positions CellGrid3D gives `count` open cells, so that a fresh board already looks laid
    out before the first cell count change."""
    rows = [[], []]
    for i in range(count):
        rows[0 if i < 2 else 1 if i < 4 else (i - 4) % 2].append(i)
    rows = [r for r in rows if r]
    positions = {}
    z = MERGE_ROW_DEPTH * (len(rows) - 1) * 0.5
    for row in rows:
        s = len(row)
        spacing = MERGE_WIDTH_4 if s >= 4 else MERGE_WIDTH_3 if s == 3 else MERGE_WIDTH_2
        x = -(s - 1) * spacing * 0.5
        for child in row:
            positions[child] = [x, 0, z]
            x += spacing
        z -= MERGE_ROW_DEPTH
    return positions


def cell(name, position, fill, extra_components=()):
    return {
        "name": name,
        "tag": "CellItem",
        "position": position,
        "components": [
            {"type": "BoxCollider", "size": [CELL_SIZE, 10, CELL_SIZE], "center": [0, 0, 0]},
            shape("plane", [CELL_SIZE, 2, CELL_SIZE], fill, cornerRadius=18,
                  outlineColor="#1b2233", outlineWidth=2),
            {"type": "CellItem"},
            *extra_components,
        ],
        "children": [
            {"name": "picHight", "active": False, "position": [0, 2, 0],
             "components": [shape("plane", [CELL_SIZE + 16, 1, CELL_SIZE + 16], "#ffd54a99",
                                  cornerRadius=24)]},
            {"name": "parent", "position": [0, 6, 0]},
        ],
    }


def board():
    runway = [cell(f"FightCell{i}", [(i - 2) * RUNWAY_SPACING, 0, 0], "#6d5137",
                   [{"type": "FightCellItemLevel", "level": level}])
              for i, level in enumerate(RUNWAY_OPEN_LEVELS)]
    layout = merge_layout(MERGE_CELLS)
    merge = [cell(f"Cell{i}", layout[i], "#34425f") for i in range(MERGE_CELLS)]
    width = RUNWAY_CELLS * RUNWAY_SPACING + 40
    return {
        "name": "Cell",
        "children": [
            {"name": "RunwayEnter", "tag": "RunwayEnter", "position": [0, -4, RUNWAY_Z + 125],
             "components": [
                 {"type": "BoxCollider", "size": [width, 4, 60]},
                 shape("plane", [width, 1, 60], "#8a6b3d", cornerRadius=12),
             ],
             "children": [{"name": "lbl", "position": [0, 2, 0], "components": [
                 {"type": "TextMesh", "text": "RUNWAY", "size": 0.77, "color": "#f3e2c0",
                  "bold": True}]}]},
            {"name": "FightGroup", "position": [0, 0, RUNWAY_Z],
             "components": [{"type": "FightCellGrid3D"}], "children": runway},
            {"name": "Group", "position": [0, 0, MERGE_Z],
             "components": [{"type": "CellGrid3D", "cellWidth2V": MERGE_WIDTH_2,
                             "cellWidth3V": MERGE_WIDTH_3, "cellWidth4V": MERGE_WIDTH_4,
                             "cellZHeight": MERGE_ROW_DEPTH}],
             "children": merge},
        ],
    }


def holder(name, tweens, active=True, position=(0, 0, 0)):
    return {"name": name, "active": active, "position": list(position), "components": tweens,
            "children": [{"name": "model"}]}


def piece():
    return {
        "name": "MergeItem3D",
        "tag": "MergeItem",
        "components": [
            {"type": "BoxCollider", "size": [120, 60, 120], "center": [0, 30, 0]},
            {"type": "Drag"},
            {"type": "PressHandler"},
            {"type": "ItemDragDrop3D"},
            {"type": "MergeItem"},
            {"type": "MergeItemController"},  # aims the piece while it stands on the runway
            # The landing bounce of a swap.
            {"type": "TweenScale", "from": [1.15, 1.15, 1.15], "to": [1, 1, 1], "duration": 0.2,
             "ease": "outBack"},
        ],
        "children": [
            holder("picIcon", [{"type": "TweenScale", "from": [1.25, 1.25, 1.25], "to": [1, 1, 1],
                                "duration": 0.2, "ease": "outBack"}]),
            # The box-opening animation: its end opens the piece.
            holder("picBox", [{"type": "TweenScale", "from": [1, 1, 1], "to": [1.3, 1.3, 1.3],
                               "duration": 0.3, "ease": "inBack"}]),
            holder("picTweenIcon1", [{"type": "TweenPosition", "from": [-70, 8, 0],
                                      "to": [0, 8, 0], "duration": 0.3, "ease": "inSine"}],
                   active=False),
            holder("picTweenIcon2", [{"type": "TweenPosition", "from": [70, 8, 0],
                                      "to": [0, 8, 0], "duration": 0.3, "ease": "inSine"}],
                   active=False),
            {"name": "Effect_GoldShan", "active": False, "position": [0, 1, 0],
             "components": [shape("cylinder", [150, 1, 150], "#ffd54a66",
                                  outlineColor="#fff2a8", outlineWidth=3)]},
            {"name": "clickEffect", "position": [0, 60, 30]},
        ],
    }


def barrel_count(level):
    return 1 + (level - 1) // 10


def cannon(level, name, muzzles):
    body = 70 + level * 1.2
    color = LEVEL_COLOURS[level]
    rim = "#ffd54a" if level > 30 else "#1b2233"
    barrels = barrel_count(level)
    spread = 26
    children = []
    length = 45 + level * 0.6
    for b in range(barrels):
        x = (b - (barrels - 1) / 2) * spread
        children.append({"name": f"barrel{b + 1}", "position": [x, 30, body / 2 + length / 2 - 12],
                         "components": [shape("box", [16, 20, length], "#2b2f3a",
                                              outlineColor=color, outlineWidth=1)]})
        if muzzles:
            children.append({"name": "firePos", "position": [x, 30, body / 2 + length - 12]})
    children.append({"name": "lv", "position": [0, 60, 0], "components": [
        {"type": "TextMesh", "text": str(level), "size": 1.0, "color": "#ffffff", "bold": True,
         "outlineColor": "#000000cc", "sortingOrder": 1}]})
    components = [shape("cylinder", [body, 40, body], color, outlineColor=rim, outlineWidth=2)]
    if muzzles:
        components.append({"type": "MergeItemShooter"})  # fires from every firePos
    return {"name": name, "components": components, "children": children}


def gift_box(name, color, ribbon):
    return {"name": name, "components": [
        shape("box", [110, 70, 110], color, cornerRadius=14, outlineColor="#1b2233",
              outlineWidth=2)],
        "children": [
            {"name": "ribbonX", "position": [0, 36, 0],
             "components": [shape("box", [110, 2, 20], ribbon)]},
            {"name": "ribbonZ", "position": [0, 37, 0],
             "components": [shape("box", [20, 2, 110], ribbon)]},
        ]}


def write(out):
    template(out, "Prefab/Cell/Cell", board())
    template(out, "Prefab/UI/UIItem/MergeItem3D", piece())
    for level in range(1, CANNON_LEVELS + 1):
        template(out, f"Prefab/Item/Cannon{level}", cannon(level, f"Cannon{level}", True))
        template(out, f"Prefab/DisplayItem/DisplayCannon{level}",
                 cannon(level, f"DisplayCannon{level}", False))
    template(out, "Prefab/Item/itemPackage_buy", gift_box("itemPackage_buy", "#3f7fd9", "#e8f0ff"))
    template(out, "Prefab/Item/itemPackage_normal",
             gift_box("itemPackage_normal", "#c2452d", "#ffd54a"))
    template(out, "Prefab/Item/itemPackage_gold",
             gift_box("itemPackage_gold", "#e0a82e", "#fff4c2"))
