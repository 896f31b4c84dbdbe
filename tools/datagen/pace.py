"""The pace of a new player under the balance tables: a coarse simulation of one who buys with
the quick-buy rule and merges every pair at once. Printed by `scripts/gen-data --pace`."""

from .constants import CANNON_LEVELS, RUNWAY_CELLS
from .tables import (PLAYER_LEVELS, STAGES, average_row, cell_count, first_price, gold_second,
                     merge_exp, player_rows, real_dps, stage_rows)


def simulate(hours=8.0):
    stages = stage_rows()
    players = player_rows()
    prices = {n: first_price(n) for n in range(1, CANNON_LEVELS + 1)}
    buys = {n: 0 for n in prices}
    gold, level, exp, stage, t = 100.0, 1, 0.0, 1, 0
    board = [1]  # the guide's first cannon
    top = 1
    stage_clock, stage_gold = 0.0, 0.0
    marks, events = {}, []

    def price(n):
        g = 1.15 if n == 1 else 1.175
        return prices[n] if buys[n] == 0 else round(prices[n] * g ** buys[n])

    def quick_buy():
        best, ratio = 1, 9999999
        for n in range(1, top - 4 + 1):
            r = price(n) / gold_second(n)
            if r < ratio:
                best, ratio = n, r
        return best

    while t < hours * 3600:
        t += 1
        # merge every pair at once (a player merges faster than one a second)
        merged = True
        while merged:
            merged = False
            for n in sorted(set(board)):
                if board.count(n) >= 2 and n < CANNON_LEVELS:
                    board.remove(n)
                    board.remove(n)
                    board.append(n + 1)
                    exp += merge_exp(n + 1)
                    marks.setdefault("first merge", t)
                    if n + 1 > top:
                        top = n + 1
                        marks.setdefault(f"cannon {top}", t)
                    merged = True
                    break
        while level < PLAYER_LEVELS and exp >= float(players[level - 1]["exp"]):
            gold += float(players[level - 1]["rewardGold"])
            level += 1
            marks.setdefault(f"player {level}", t)
        # battle: the runway holds the best five cannons
        runway = sorted(board, reverse=True)[:RUNWAY_CELLS]
        dps = sum(real_dps(n) for n in runway)
        row = stages[min(stage, STAGES) - 1]
        if row["type"] == 1:
            need = row["cubeBaseLife"] / 30.0
            total_hp = row["cubeBaseLife"]
        else:
            avg_hp = row["cubeBaseLife"]
            need = avg_hp * average_row(stage) / row["rowDelayTime"]
            total_hp = avg_hp * row["cubeNumber"]
        rate = min(dps, need)
        stage_gold += rate * row["lifeRevenue"]
        gold += rate * row["lifeRevenue"]
        stage_clock += 1
        duration = total_hp / need + 2 + row["rowDelayTime"] + 2
        if stage_clock >= duration:
            if dps >= need * 0.9 and stage < STAGES:
                stage += 1
                marks.setdefault(f"stage {stage}", t)
            stage_clock = 0
        # buy with the quick-buy rule while there is room and gold; a full board without a pair
        # sells its lowest cannon
        cells = RUNWAY_CELLS + cell_count(level)
        if len(board) >= cells and len(set(board)) == len(board):
            lowest = min(board)
            board.remove(lowest)
            gold += first_price(lowest) * 0.25
        while len(board) < cells:
            n = quick_buy()
            if price(n) > gold:
                break
            gold -= price(n)
            buys[n] += 1
            board.append(n)
        if t % 600 == 0:
            events.append((t, top, level, stage, gold, dps))
    return marks, events


def print_pace():
    marks, events = simulate()
    def when(key):
        t = marks.get(key)
        return "not reached" if t is None else f"{t // 60} min {t % 60} s"
    for key in ["first merge", "cannon 5", "cannon 7", "cannon 10", "cannon 12", "cannon 15",
                "player 5", "player 10", "player 20", "stage 10", "stage 30", "stage 60",
                "stage 100"]:
        print(f"{key:>12}: {when(key)}")
    print("\n   time  cannon  player  stage          gold      runway dps")
    for t, top, level, stage, gold, dps in events[::3]:
        print(f"{t / 3600:6.1f}h  {top:6d}  {level:6d}  {stage:5d}  {gold:12.0f}  {dps:14.0f}")
