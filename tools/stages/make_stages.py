#!/usr/bin/env python3
# Writes stage scenes and data from the short plans in plans.py, dressed with the decor of decor.py:
#   python3 tools/stages/make_stages.py assets
import json, sys, os

ROOT = sys.argv[1]
W, H, CELL = 36, 46, 0.45
OX, OY = -8.1, 10.35  # top-left corner of the map


def r3(v):
    return round(v, 3)


def cell(col, row):
    return [r3(OX + (col + 0.5) * CELL), r3(OY - (row + 0.5) * CELL), 0]


class Plan:
    def __init__(self):
        self.g = [['.'] * W for _ in range(H)]
        for c in range(W):
            self.g[0][c] = '#'
            self.g[H - 1][c] = '#'
            self.g[1][c] = 'F'
        for r in range(H):
            self.g[r][0] = '#'
            self.g[r][W - 1] = '#'
        self.g[1][0] = self.g[1][W - 1] = '#'

    def floor(self, r0, r1, c0, c1, ch=','):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                if self.g[r][c] in '.,':
                    self.g[r][c] = ch

    def h(self, row, c0, c1, gaps=()):
        for c in range(c0, c1 + 1):
            self.g[row][c] = '#'
            self.g[row + 1][c] = 'F'
        for (s, n) in gaps:
            for c in range(s, s + n):
                self.g[row][c] = '-'
                self.g[row + 1][c] = '-'

    def v(self, col, r0, r1, gaps=()):
        for r in range(r0, r1 + 1):
            self.g[r][col] = '#'
            self.g[r][col + 1] = '#'
        for (s, n) in gaps:
            for r in range(s, s + n):
                self.g[r][col] = '|'
                self.g[r][col + 1] = '|'

    def rows(self):
        return [''.join(r) for r in self.g]


MX, MY = 10, 18  # cells of solid building drawn round the plan, so the camera never looks past its edge


def stage(num, setting, mode, plan, things, records, common, difficulty='Normal', start='None', skin='Beast'):
    rows = ['#' * (W + 2 * MX)] * MY + ['#' * MX + r + '#' * MX for r in plan.rows()] + ['#' * (W + 2 * MX)] * MY
    objects = [{
        "template": f"templates/stage/{setting}/floor_plan", "name": f"Walls_Stage{num}",
        "position": [r3(OX - MX * CELL), r3(OY + MY * CELL), 0],
        "components": [
            {"class": "engine::TileWallCollider", "fields": {"_map": rows, "_wallChars": "#F", "_cellSize": CELL}},
            {"class": "game::OstraObject", "fields": {"Name": f"Walls_Stage{num}", "_id": 1, "_objGroup": "Wall"}}],
        "overrides": [{"path": "", "class": "engine::TileMap", "fields": {"_rows": rows, "_cellSize": CELL}}],
        "layer": 10}]
    objects += things
    objects.append({"name": "NavMeshSurface", "components": [
        {"class": "game::StageObject", "fields": {"_id": 10, "_ignoreSetupTransform": True}},
        {"class": "engine::NavSurface", "fields": {"_origin": [OX, OY - H * CELL], "_size": [W * CELL, H * CELL],
                                                   "_cellSize": 0.125, "_agentRadius": 0.35}}]})
    records = dict(records)
    records[10] = rec("NavMeshSurface", [0, 0, 0])
    saves = {str(k): records[k] for k in sorted(records)}
    data = {"$type": "game::StageData", "_mode": mode, "_difficulty": difficulty,
            "_scenePath": f"scenes/default/Stage_{num}", "_startWithItem": start, "_saves": saves,
            "_common": json.dumps(common)}
    write(f"{ROOT}/scenes/default/Stage_{num}.json", {"objects": objects})
    write(f"{ROOT}/resources/Stage_default/Stage_{num}.json", data)


def write(path, obj):
    text = json.dumps(obj, indent=1)
    # Keep rows and short lists on one line.
    import re
    text = re.sub(r'\[\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]', r'[\1, \2, \3]', text)
    text = re.sub(r'\[\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]', r'[\1, \2]', text)
    text = re.sub(r'\[\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]', r'[\1, \2, \3, \4]', text)
    with open(path, 'w') as f:
        f.write(text + '\n')


def rec(name, pos, data=""):
    return {"name": name, "pos": pos, "rotate": [0, 0, 0, 1], "scale": [1, 1, 1], "data": data}


def pt(p):
    return {"x": p[0], "y": p[1], "z": 0}


def use(template, name, col, row, overrides=None):
    o = {"template": template, "name": name, "position": cell(col, row)}
    if overrides:
        o["overrides"] = overrides
    return o


def furniture(setting, items):
    return [use(f"templates/stage/{setting}/{t}", n, c, r) for (t, n, c, r) in items]


def rules(prepare, hide, angry, keys=0, light=0.1):
    return {"levelBound": {"x": OX, "y": r3(OY - H * CELL), "z": r3(W * CELL), "w": r3(H * CELL)},
            "phaseGame": {"Prepare": prepare, "Hide": hide, "Angry": angry}, "keyRequire": keys,
            "lightIntensity": light}


DOOR = {"Fixed": "exit_door", "Sequence": "exit_door_sequence", "FirstThenRandom": "exit_door_random"}
APPEAR = {"Fixed": 1, "Sequence": 2, "FirstThenRandom": 3}


def door(kind, points):
    thing = use(f"templates/stage/items/{DOOR[kind]}", "ExitDoor", *points[0],
                [{"path": "", "class": "game::ExitDoor", "fields": {"_id": 3}}])
    data = json.dumps({"pos": [pt(cell(*p)) for p in points], "appearType": APPEAR[kind], "delayAppear": 10})
    return thing, {3: rec("ExitDoor", cell(*points[0]), data)}


PREFABS = {"Hamburger": "templates/stage/items/hamburger", "Coca": "templates/stage/items/coca",
           "Radar": "templates/stage/items/radar", "SpecialAds": "templates/stage/items/special",
           "SpecialNoAds": "templates/stage/items/special_no_ads", "SkinPiece": "templates/stage/items/skin_piece"}
FLAG = {"Hamburger": 2, "Coca": 4, "Radar": 8, "SpecialAds": 16, "SpecialNoAds": 32, "SkinPiece": 64}


def spawner(waves, points):
    thing = {"name": "ItemsSpawner", "position": [0, 0, 0], "components": [
        {"class": "game::ItemsSpawner", "fields": {"_id": 5, "_ignoreSetupTransform": True, "_itemPrefab": PREFABS}}]}
    infos = [{"timeline": t, "type": sum(FLAG[k] for k in kinds), "state": True} for (t, kinds) in waves]
    data = json.dumps({"spawnInfos": infos, "points": [pt(cell(*p)) for p in points]})
    return thing, {5: rec("ItemsSpawner", [0, 0, 0], data)}


def keys(points):
    thing = {"name": "KeySpawner", "position": [0, 0, 0], "components": [
        {"class": "game::KeySpawner", "fields": {"_id": 4, "_ignoreSetupTransform": True, "_keyPrefabs": "templates/stage/items/key"}}]}
    return thing, {4: rec("KeySpawner", [0, 0, 0], json.dumps([pt(cell(*p)) for p in points]))}


def pad(name, ident, at, dest):
    return ([use("templates/stage/items/jump_pad", name, *at,
                 [{"path": "", "class": "game::JumpPad", "fields": {"_id": ident, "_dest": cell(*dest)}}]),
             use("templates/stage/items/jump_pad_target", name + "Target", *dest)],
            {ident: rec(name, cell(*at))})


def holes(a, b):
    thing = use("templates/stage/items/worm_holes", "WormHoles", *a, [
        {"path": "WormHoleA", "class": "game::WormHole", "fields": {"_id": 7}},
        {"path": "WormHoleB", "class": "game::WormHole", "fields": {"_id": 8}}])
    return thing, {7: rec("WormHoleA", cell(*a)), 8: rec("WormHoleB", cell(*b))}


def cage(at):
    return use("templates/stage/items/cage", "Cage", *at,
               [{"path": "", "class": "game::Cage", "fields": {"_id": 9}}]), {9: rec("Cage", cell(*at))}


def crowd(points):
    things, records = [], {}
    for i, p in enumerate(points):
        ident = 11 + i
        name = f"Crowd{i + 1}"
        things.append(use("templates/actors/crowd_member", name, *p,
                          [{"path": "", "class": "game::CrowdMember", "fields": {"_id": ident}}]))
        records[ident] = rec(name, cell(*p))
    return things, records


def actors(player, enemy):
    return {1: rec("Player", cell(*player)), 2: rec("Enemy", cell(*enemy))}


def pickup(kind, name, at):
    return use(PREFABS[kind], name, *at)


exec(open(os.path.join(os.path.dirname(__file__), 'decor.py')).read())
exec(open(os.path.join(os.path.dirname(__file__), 'plans.py')).read())
