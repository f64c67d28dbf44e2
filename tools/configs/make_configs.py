#!/usr/bin/env python3
"""Writes the twelve configuration tables under assets/GameRes/Configs/.

Deterministic: every varied value comes from a generator with a fixed seed, so a rerun
writes the same files. Usage: tools/configs/make_configs.py [--out DIR]
"""

import argparse
import json
import math
import os
import random

LEVEL_COUNT = 1100
GOLDEN_TILE_INDEX = 34  # the gold-tree event's tile kind; never in an include list
MIN_KINDS = 3
MAX_KINDS = 22

# ---------------------------------------------------------------------------
# Tile colour groups: placement strategy texts, one part per layer from the top,
# entries "sameColorCnt_cnt" joined by "|". Four bands of ten, gentle to hard.
GROUP_BANDS = 4
GROUPS_PER_BAND = 10


def group_id(band, offset):
    return band * GROUPS_PER_BAND + offset + 1


def make_strategy(band, rng):
    layers = rng.randint(4, 6)
    parts = []
    for layer in range(layers):
        entries = []
        if band == 0:  # gentle: clusters of three on the upper layers
            if layer < 3:
                entries.append(f"3_{rng.randint(1, 3)}")
                entries.append(f"2_{rng.randint(1, 2)}")
            else:
                entries.append("2_1")
        elif band == 1:  # standard
            if layer == 0:
                entries.append("3_1")
                entries.append(f"2_{rng.randint(1, 3)}")
            elif layer < 3:
                entries.append(f"2_{rng.randint(1, 2)}")
        elif band == 2:  # tricky: pairs, every other layer
            if layer % 2 == 0:
                entries.append(f"2_{rng.randint(1, 2)}")
        else:  # hard: nothing on top, single pairs deeper down
            if layer in (1, 3) or (layer == 4 and rng.random() < 0.5):
                entries.append("2_1")
        parts.append("|".join(entries))
    return ",".join(parts)


def tiles_rows():
    rng = random.Random(3110)
    rows = []
    for band in range(GROUP_BANDS):
        for offset in range(GROUPS_PER_BAND):
            rows.append({"id": group_id(band, offset), "sameColorList": make_strategy(band, rng)})
    return rows, {row["id"]: row["sameColorList"] for row in rows}


# ---------------------------------------------------------------------------
# Level settings.

def level_class(n):
    """'super', 'hard', 'relief' (the level after a hard one) or 'normal'."""
    def hardness(m):
        if m >= 50 and m % 50 == 0:
            return "super"
        if (m >= 20 and m % 10 == 0) or (m >= 300 and m % 10 == 5):
            return "hard"
        return None

    own = hardness(n)
    if own:
        return own
    if n > 1 and hardness(n - 1):
        return "relief"
    return "normal"


def base_kinds(n):
    if n <= 3:
        return n + 2  # the first levels teach with 3, 4 and 5 kinds
    return round(6 + 8 * (1 - math.exp(-(n - 1) / 300)) + 2 * min(1.0, (n - 1) / 900))


def clamp_kinds(k):
    return max(MIN_KINDS, min(MAX_KINDS, k))


def list_cfg(kinds, easy_hard, group):
    return f"{clamp_kinds(kinds)},{easy_hard},{group}"


def pass_rate(n, klass, rng):
    if n <= 5:
        return ""
    rate = 96 - 38 * (1 - math.exp(-(n - 1) / 400)) + rng.uniform(-3, 3)
    rate += {"super": -25, "hard": -14, "relief": 6, "normal": 0}[klass]
    return f"{int(max(12, min(99, round(rate))))}%"


def include_list(n):
    if n <= 3:
        return list(range(n + 2))
    if n % 25 == 0:
        return [5 + (n // 25 - 1) % (GOLDEN_TILE_INDEX - 5)]
    return []


def level_row(n, rng, strategies):
    klass = level_class(n)
    kinds = base_kinds(n)
    offset = rng.randrange(GROUPS_PER_BAND)
    hard_share = min(0.5, max(0.0, (n - 30) / 1500))
    if klass == "super":
        kinds, easy_hard, band, difficulty = kinds + 3, 1, 3, 2
    elif klass == "hard":
        kinds, easy_hard, band, difficulty = kinds + 2, 1, 2, 1
    elif klass == "relief":
        kinds, easy_hard, band, difficulty = kinds - 2, 0, 0, 0
    else:
        easy_hard = 1 if rng.random() < hard_share else 0
        band, difficulty = (0 if n < 60 else 1), 0
    kinds = clamp_kinds(kinds)

    def shifted(delta):
        return group_id(max(0, min(GROUP_BANDS - 1, band + delta)), offset)

    group = group_id(band, offset)
    if n >= 100 and n % 100 == 0:
        # Milestone levels are tuned by hand in the generator's own record form.
        default = json.dumps({"sameColorStr": strategies[group], "number": kinds, "easyHardValue": easy_hard},
                             separators=(",", ":"))
    else:
        default = list_cfg(kinds, easy_hard, group)

    row = {"id": n, "passRate": pass_rate(n, klass, rng), "Difficulty": difficulty, "defaultCfg": default}
    streak_levels = n > 10
    row["win1"] = list_cfg(kinds + 1, easy_hard, group) if streak_levels else ""
    row["win2"] = list_cfg(kinds + 2, 1, shifted(1)) if streak_levels else ""
    row["win3"] = list_cfg(kinds + 3, 1, shifted(1)) if streak_levels else ""
    row["win4"] = list_cfg(kinds + 4, 1, shifted(2)) if streak_levels else ""
    fail_levels = n > 5
    row["fail1"] = list_cfg(kinds - 1, easy_hard, group) if fail_levels else ""
    row["fail2"] = list_cfg(kinds - 2, 0, shifted(-1)) if fail_levels else ""
    row["fail3"] = list_cfg(kinds - 3, 0, shifted(-2)) if fail_levels else ""
    row["fail4"] = list_cfg(kinds - 4, 0, group_id(0, offset)) if fail_levels else ""
    # Read only from level index 4 on (number 5); offline players cannot revive with ads.
    row["nonetwork"] = list_cfg(kinds - 1, 0, shifted(-1)) if n >= 5 else ""
    row["TileIndexInclude"] = include_list(n)
    return row


def level_rows(strategies):
    rng = random.Random(20251006)
    return [level_row(n, rng, strategies) for n in range(1, LEVEL_COUNT + 1)]


# ---------------------------------------------------------------------------
# Products and the shop.

COIN_PACKS = [  # (product number, store id, price, coins, bonus percent, in the short list)
    (1002, "mahjong_coins_500", 0.99, 500, 0, True),
    (1003, "mahjong_coins_1200", 1.99, 1200, 20, True),
    (1004, "mahjong_coins_3500", 4.99, 3500, 40, False),
    (1005, "mahjong_coins_8000", 9.99, 8000, 60, False),
    (1006, "mahjong_coins_18000", 19.99, 18000, 80, False),
    (1007, "mahjong_coins_48000", 49.99, 48000, 90, False),
    (1008, "mahjong_coins_100000", 99.99, 100000, 100, False),
]

BUNDLES = [  # (product number, store id, name, price, coins, each power-up, discount, in the short list)
    (1009, "mahjong_bundle_starter", "Starter Bundle", 2.99, 1500, 2, 50, True),
    (1010, "mahjong_bundle_value", "Value Bundle", 6.99, 4000, 5, 60, True),
    (1011, "mahjong_bundle_premium", "Premium Bundle", 14.99, 9000, 10, 70, False),
    (1012, "mahjong_bundle_master", "Master Bundle", 29.99, 20000, 20, 80, False),
]


def product(pid, store_id, name, desc, price):
    return {"id": pid, "product_id_google": store_id, "product_id_ios": "ios_" + store_id, "product_name": name,
            "product_desc": desc, "product_price": price, "currency": "USD"}


def pay_rows():
    rows = [product(1001, "noadsmahjong", "No Ads", "Removes interstitial and banner ads for good", 3.99)]
    for pid, store_id, price, coins, _bonus, _short in COIN_PACKS:
        rows.append(product(pid, store_id, f"{coins} Coins", f"A pack of {coins} coins", price))
    for pid, store_id, name, price, coins, each, _disc, _short in BUNDLES:
        rows.append(product(pid, store_id, name,
                            f"{coins} coins with {each} hints, {each} shuffles and {each} undos", price))
    return rows


def shop_rows():
    rows = []

    def cell(cell_type, name, icon, award, discount, short, pay):
        rows.append({"id": len(rows) + 1, "shopCellType": cell_type, "name": name, "shopIcon": icon,
                     "award": award, "discount": discount, "bSpreadShow": 0 if short else 1,
                     "payDicIdGP": pay, "payDicIdIOS": pay})

    # Big cells come first: their id picks the cell's background and icon variant 1 to 4.
    for i, (pid, _sid, _name, _price, coins, each, disc, short) in enumerate(BUNDLES):
        cell(1, f"ShopBigName{i + 1}", f"shop_big_{i + 1}",
             [f"4,{coins}", f"1,{each}", f"2,{each}", f"3,{each}"], disc, short, pid)
    cell(2, "ShopNoAdsDesc", "shop_noads", [], 0, True, 1001)
    for pid, _sid, _price, coins, bonus, short in COIN_PACKS:
        cell(3, "ShopCoinName", "shop_coin", [f"4,{coins}"], bonus, short, pid)
    return rows


def coin_show_rows():
    starts = [0, 500, 1200, 3500, 8000, 18000, 45000]
    rows = []
    for i, start in enumerate(starts):
        end = starts[i + 1] - 1 if i + 1 < len(starts) else 99999
        rows.append({"id": i + 1, "startNum": start, "endNum": end, "icon": f"shop_jb_{i + 1}"})
    return rows


# ---------------------------------------------------------------------------
# Backgrounds and story-book chapters.

CHAPTERS = ["China", "Japan", "Korea", "Thailand", "India", "Egypt", "Greece", "Italy", "France", "England",
            "Peru"]
PICTURES_PER_CHAPTER = [4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6]


def background_rows():
    lengths = [10, 15, 15]  # the first pictures come quickly
    total_pictures = sum(PICTURES_PER_CHAPTER)
    lengths += [20] * (total_pictures - len(lengths))
    lengths[-1] += LEVEL_COUNT - sum(lengths)
    rows = []
    start = 1
    index = 0
    for chapter, count in enumerate(PICTURES_PER_CHAPTER, start=1):
        for picture in range(1, count + 1):
            end = start + lengths[index] - 1
            key = f"{chapter}_{picture}"
            rows.append({"id": index + 1, "name": f"BgName_{key}", "name2": f"BgSubName_{key}",
                         "desc": f"BgDesc_{key}", "path": key, "startLevel": start, "endLevel": end,
                         "category": chapter, "countryName": f"CountryName_{CHAPTERS[chapter - 1]}"})
            start = end + 1
            index += 1
    return rows


# ---------------------------------------------------------------------------
# Level pass.

def level_pass_rows():
    lengths = [3, 5, 5, 6, 6, 8, 8, 10, 10, 10]
    while sum(lengths) < LEVEL_COUNT:
        lengths.append(12 if len(lengths) < 60 else 15)
    lengths[-1] -= sum(lengths) - LEVEL_COUNT
    rows = []
    for i, length in enumerate(lengths):
        stage = i + 1
        if stage % 4 == 0:
            award = f"1,{1 + stage // 40}"
        elif stage % 4 == 2:
            award = f"2,{1 + stage // 40}"
        else:
            award = f"4,{min(500, 100 + 20 * (stage // 5))}"
        rows.append({"id": stage, "progressValue": length, "addValue": 10 if stage <= 30 else 20,
                     "award": [award]})
    return rows


# ---------------------------------------------------------------------------
# Daily wheel, league and the level-complete reel.

def wheel_rows():
    prizes = [  # (award, rate, pool for spins 0..4, rules order)
        ("4,50", 30, [1, 1, 1, 1, 1], 1),
        ("3,1", 20, [1, 1, 1, 1, 1], 4),
        ("4,100", 20, [1, 1, 1, 1, 1], 2),
        ("2,1", 15, [1, 1, 1, 1, 1], 5),
        ("4,200", 10, [0, 1, 1, 1, 1], 3),
        ("1,1", 5, [0, 0, 1, 1, 1], 6),
    ]
    return [{"id": i + 1, "rate": rate, "award": [award], "poolArr": pool, "ruleOrder": order}
            for i, (award, rate, pool, order) in enumerate(prizes)]


def rank_award_rows():
    ranks = [
        ([1], ["4,1000", "1,3", "2,3"]),
        ([2], ["4,800", "1,2", "2,2"]),
        ([3], ["4,600", "1,2", "2,1"]),
        ([4, 10], ["4,400", "1,1"]),
        ([11, 20], ["4,200"]),
        ([21, 30], ["4,100"]),
    ]
    return [{"id": i + 1, "rank": rank, "award": award} for i, (rank, award) in enumerate(ranks)]


ROBOT_NAMES = [
    # English
    "LuckyStar", "TileMaster", "Emma Rose", "Oliver_88", "SunnyDays", "Jack Frost", "MahjongMia", "Lily Chen",
    "Noah King", "GreenTea", "Ava Brooks", "BambooFox",
    # Spanish and Portuguese
    "María José", "Carlos Ruiz", "Lucía", "Sofía Luna", "Javier_77", "João Pedro", "Ana Beatriz", "Gabriela",
    "Tiago Lima", "Camila Sol",
    # French, German, Italian
    "Chloé", "Mathéo", "Léa Martin", "Jürgen", "Lena Weiß", "Max Müller", "Giulia", "Matteo Rossi", "Chiara B",
    # Turkish, Indonesian, Vietnamese
    "Elif Kaya", "Mehmet Can", "Ayşe Nur", "Dewi Lestari", "Budi Santoso", "Putri Ayu", "Nguyễn Anh",
    "Trần Minh", "Phạm Thu",
    # Chinese
    "王小明", "李思思", "张伟杰", "刘晓燕", "陈静怡", "杨光明", "赵子龙", "黄小桃", "周杰伦迷", "吴雨桐",
    "快乐的猫", "麻将高手", "开心果果", "幸运星星", "竹林小仙", "春风十里",
    # Japanese and Korean
    "さくら咲く", "たなかゆき", "ハルカゼ", "김민준", "이서연", "박지훈", "최유나",
    # Russian
    "Алексей", "Наташа", "Иван Петров",
    # More English handles
    "QueenBee", "NightOwl", "Puzzle Pro", "Daisy Mae", "CoffeeCat", "Mr Lucky", "Ruby Red", "Zen Garden",
    "HappyPanda", "Golden Koi", "Sam Taylor", "Misty Moon",
]

ROBOT_COUNT = 30


def robot_name_rows():
    return [{"id": i + 1, "playerName": name} for i, name in enumerate(ROBOT_NAMES)]


def robot_rows():
    rows = []
    score = None
    for i in range(ROBOT_COUNT):
        # Falling scores, each below the one above it.
        target = round(168 * (0.885 ** i)) + (ROBOT_COUNT - i) // 3
        score = target if score is None else min(score - 1, target)
        rows.append({"id": 880001 + i, "rank": i + 1, "pictureUrl": str(1 + (i * 5) % 12), "score": score,
                     "playerName": ROBOT_NAMES[i]})
    return rows


def level_ad_reward_rows():
    return [{"id": 1, "award": ["4,40"]}, {"id": 2, "award": ["3,1"]}, {"id": 3, "award": ["1,1"]}]


# ---------------------------------------------------------------------------

def write_table(folder, name, rows):
    lines = [json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows]
    text = "[\n" + ",\n".join("  " + line for line in lines) + "\n]\n"
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "GameRes", "Configs"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    tiles, strategies = tiles_rows()
    tables = [
        ("game_tbgameleveconfig", level_rows(strategies)),
        ("game_tbgameleveltilescfg", tiles),
        ("game_tbpayproductcfg", pay_rows()),
        ("game_tbgamebgshow", background_rows()),
        ("game_tblevelpasscfg", level_pass_rows()),
        ("game_tbshopcfg", shop_rows()),
        ("game_tbshopcoinshowcfg", coin_show_rows()),
        ("game_tbactivitycircleawardcfg", wheel_rows()),
        ("game_tbgoldmahjongrankawardcfg", rank_award_rows()),
        ("game_tbgoldmahjongrobotcfg", robot_rows()),
        ("game_tbcsvrobotnamecfg", robot_name_rows()),
        ("game_tbleveladreward", level_ad_reward_rows()),
    ]
    for name, rows in tables:
        write_table(args.out, name, rows)
        print(f"{name}: {len(rows)} rows")


if __name__ == "__main__":
    main()
