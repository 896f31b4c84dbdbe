"""What more than one generator must agree on: the cannon levels and their colours, the board's
cells and the road's lanes. Change a value here and run scripts/gen-data: the tables, the
templates and the sprite looks follow together."""
import colorsys

CANNON_LEVELS = 40

MERGE_CELLS = 12  # merge cells of the board template, all open from the last cell level
RUNWAY_OPEN_LEVELS = [1, 1, 2, 3, 5]  # the player level at which each runway cell opens
RUNWAY_CELLS = len(RUNWAY_OPEN_LEVELS)

ROAD_LANES = 5  # spawn points of the road (the battle scene's LevelManager points), one a lane

# The road, in world units (battle.py lays it out): the display's lower edge, where blocks and a
# boss appear, and the end line, with the blocks' and a boss's edge. The stage table's speeds are
# set from the walks they make.
ROAD_FAR = 18.4  # z of the road's far end: the lower edge of the head-up display
ROAD_TOP = 16.5  # z of the spawn points: a block's far edge just inside the road
ROAD_END = -2.0  # z of the end line: a block that reaches it loses the stage
BLOCK = 3.2      # edge of a normal block
BOSS = 8.0       # edge of a boss
BOSS_TOP = round(ROAD_FAR - BOSS / 2 - 0.3, 2)  # z of a boss when it appears
# From where a block (a boss) appears to where its front edge meets the end line.
BLOCK_WALK = round(ROAD_TOP - (ROAD_END + BLOCK / 2), 2)
BOSS_WALK = round(BOSS_TOP - (ROAD_END + BOSS / 2), 2)
MAPS = 5  # road maps, each with its own normal block


def _level_colour(level):
    """Ten hues a tier, each tier darker and more saturated: neighbouring levels never share a
    colour and a level's tier shows at a glance."""
    tier, step = divmod(level - 1, 10)
    hue = (step * 0.1 + tier * 0.035) % 1.0
    light = 0.62 - tier * 0.08
    sat = 0.55 + tier * 0.12
    r, g, b = colorsys.hls_to_rgb(hue, light, min(sat, 1.0))
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


# The colour of each cannon level, worn by its model, its balls and its shop icon.
LEVEL_COLOURS = {level: _level_colour(level) for level in range(1, CANNON_LEVELS + 1)}
