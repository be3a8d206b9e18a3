# Stages 8 to 30, laid out from a short description each: bands of rooms split by walls with openings, a block to
# run round in the wide rooms, furniture set along the room walls, and the stage's things placed on free floor.
# Read by plans.py, in the same namespace as make_stages.py.
import random
import re
from collections import deque

FURNITURE = {
    # template, how many cells it needs round its centre (every piece fits in three by three), whether it stands
    # against the top wall of a room
    "school": [("desk", 1, False), ("desk", 1, False), ("teacher_desk", 1, False), ("lockers", 1, True),
               ("plant", 1, False), ("blackboard", 1, True)],
    "clinic": [("bed", 1, True), ("bed", 1, True), ("cabinet", 1, True), ("curtain", 1, False),
               ("drip_stand", 1, False), ("trolley", 1, False), ("wheelchair", 1, False)],
    "house": [("bed", 1, True), ("wardrobe", 1, True), ("bookshelf", 1, True), ("table", 1, False),
              ("armchair", 1, False), ("nightstand", 1, True), ("clock", 1, True), ("rug", 1, False)],
    "cellar": [("barrel", 1, False), ("crate", 1, False), ("sacks", 1, False), ("shelf", 1, True),
               ("stove", 1, False), ("barrel", 1, False), ("cobweb", 1, True)],
}
FLOORS = ".,"
GAPS = "-|"


class Layout:
    """A plan with its rooms and the cells its things already hold."""

    def __init__(self, seed):
        self.p = Plan()
        self.rng = random.Random(seed)
        self.rooms = []  # (r0, r1, c0, c1), inclusive floor cells
        self.held = set()

    def cell(self, c, r):
        return self.p.g[r][c] if 0 <= r < H and 0 <= c < W else '#'

    def clear(self, c, r, m, gap_berth=2, spacing=0):
        for rr in range(r - m, r + m + 1):
            for cc in range(c - m, c + m + 1):
                if self.cell(cc, rr) not in FLOORS:
                    return False
        for rr in range(r - m - spacing, r + m + spacing + 1):
            for cc in range(c - m - spacing, c + m + spacing + 1):
                if (cc, rr) in self.held:
                    return False
        for rr in range(r - m - gap_berth, r + m + gap_berth + 1):
            for cc in range(c - m - gap_berth, c + m + gap_berth + 1):
                if self.cell(cc, rr) in GAPS:
                    return False
        return True

    def spot(self, c, r, m=1, hold=1):
        """The free cell nearest (c, r) with m cells of floor round it; its surroundings are then held."""
        # Keep off the openings if the plan allows, else stand nearer them.
        for berth in (2, 1, 0):
            seen, queue = {(c, r)}, deque([(c, r)])
            while queue:
                cc, rr = queue.popleft()
                if abs(cc - c) + abs(rr - r) > 16:
                    break
                if self.clear(cc, rr, m, gap_berth=berth):
                    self.hold(cc, rr, hold)
                    return (cc, rr)
                for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = (cc + dc, rr + dr)
                    if 0 < n[0] < W - 1 and 0 < n[1] < H - 1 and n not in seen:
                        seen.add(n)
                        queue.append(n)
        raise ValueError(f"no free cell near {c}, {r}")

    def hold(self, c, r, m):
        for rr in range(r - m, r + m + 1):
            for cc in range(c - m, c + m + 1):
                self.held.add((cc, rr))

    def steps_from(self, start):
        """Walking distance in cells from start to every floor cell."""
        dist = {start: 0}
        queue = deque([start])
        while queue:
            c, r = queue.popleft()
            for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = (c + dc, r + dr)
                if n not in dist and self.cell(*n) in FLOORS + GAPS:
                    dist[n] = dist[(c, r)] + 1
                    queue.append(n)
        return dist

    def far_rooms(self, start, count, m=1):
        """Spots in the rooms farthest from start, one per room, farthest first."""
        dist = self.steps_from(start)
        centres = []
        for (r0, r1, c0, c1) in self.rooms:
            c, r = (c0 + c1) // 2, (r0 + r1) // 2
            centres.append((dist.get((c, r), 0), c, r))
        centres.sort(reverse=True)
        return [self.spot(c, r, m) for (_, c, r) in centres[:count]]


def fit(at, gap, splits):
    """The nearest place to `at` for an opening that keeps a cell clear of the walls across its ends."""
    blocked = {c for s in splits for c in range(s - 1, s + 3)}
    for shift in sorted(range(-W, W), key=abs):
        o = at + shift
        if 2 <= o and o + gap <= W - 2 and not blocked & set(range(o, o + gap)):
            return o
    raise ValueError(f"no place for an opening near {at}")


def carve(seed, walls, gap=4, halls=(), blocks=()):
    """walls: a list of bands from top to bottom, each (row of the wall under it or None for the last band,
    [columns of the walls that split the band], [columns of the openings in the wall under it])."""
    lay = Layout(seed)
    p = lay.p
    top = 2
    for i, (row, splits, openings) in enumerate(walls):
        below = walls[i + 1][1] if i + 1 < len(walls) else []
        openings = [fit(o, gap, splits + below) for o in openings]
        bottom = (row - 1) if row is not None else H - 2
        edges = [1] + [s + 2 for s in splits]
        ends = [s - 1 for s in splits] + [W - 2]
        for i, s in enumerate(splits):
            # An opening a little off the middle of the wall, never at its ends.
            span = bottom - top + 1
            at = top + max(1, min(span - gap - 1, span // 2 - gap // 2 + lay.rng.randint(-2, 2)))
            p.v(s, top, bottom, [(at, gap)])
        for (c0, c1) in zip(edges, ends):
            lay.rooms.append((top, bottom, c0, c1))
        if row is not None:
            p.h(row, 1, W - 2, [(o, gap) for o in openings])
            top = row + 2
    for (r0, r1, c0, c1) in halls:
        p.floor(r0, r1, c0, c1)
    for (r0, c0, rows, cols) in blocks:
        # A solid block in a wide room: a loop to run round and something to hide behind.
        p.h(r0, c0, c0 + cols - 1)
        for r in range(r0 + 1, r0 + rows):
            for c in range(c0, c0 + cols):
                p.g[r][c] = '#'
        for c in range(c0, c0 + cols):
            p.g[r0 + rows][c] = 'F'
    return lay


def check(lay, start, num):
    """Every floor cell of the plan can be walked to from the start, and no opening runs into a wall."""
    reach = lay.steps_from(start)
    lost = [(c, r) for r in range(H) for c in range(W) if lay.cell(c, r) in FLOORS and (c, r) not in reach]
    if lost:
        raise ValueError(f"stage {num}: {len(lost)} floor cells cannot be reached, e.g. {lost[:3]}")
    for r in range(H):
        for c in range(W):
            if lay.cell(c, r) == '-' and lay.cell(c, r + 1) == '-':
                if lay.cell(c, r - 1) not in FLOORS + GAPS or lay.cell(c, r + 2) not in FLOORS + GAPS:
                    raise ValueError(f"stage {num}: the opening at {c}, {r} runs into a wall")


def furnish(lay, setting):
    items, n = [], 0
    kinds = FURNITURE[setting]
    for (r0, r1, c0, c1) in lay.rooms:
        # About one piece for every 30 cells of floor: a room to hide in, never a store room to get stuck in.
        count = max(3, min(8, (r1 - r0 + 1) * (c1 - c0 + 1) // 30))
        picks = [kinds[i % len(kinds)] for i in lay.rng.sample(range(len(kinds) * 2), count)]
        for (template, m, at_wall) in picks:
            for _ in range(60):
                r = r0 + m if at_wall else lay.rng.randint(r0 + m + 1, max(r0 + m + 1, r1 - m - 1))
                c = lay.rng.randint(c0 + m, max(c0 + m, c1 - m))
                # A cell of floor left between two pieces, so that none shuts a corner off.
                if lay.clear(c, r, m, gap_berth=2, spacing=1):
                    lay.hold(c, r, m)
                    n += 1
                    items.append((template, f"{template.title().replace('_', '')}{n}", c, r))
                    break
    return furniture(setting, items)


def pads_over(lay, row, cols, ident):
    """Jump pads that throw the player over the wall at `row`, from its upper side down (one per column)."""
    things, records = [], {}
    for i, col in enumerate(cols):
        at = lay.spot(col, row - 3, 1)
        dest = lay.spot(col, row + 5, 1)
        t, r = pad(f"JumpPad{i + 1}" if i else "JumpPad", ident + i, at, dest)
        things += t
        records.update(r)
    return things, records


def water(lay, c, r, name="WaterPool"):
    at = lay.spot(c, r, 2, hold=2)
    return use("templates/actors/water_pool", name, *at)


def letters(lay, c, r):
    # The group's three pickups stand 2.5 units left and right of its centre and 1.8 above it.
    for (cc, rr) in sorted(((cc, rr) for rr in range(H) for cc in range(W)), key=lambda q: abs(q[0] - c) + abs(q[1] - r)):
        if True:
            if all(lay.clear(cc + dc, rr + dr, 1, gap_berth=0) for (dc, dr) in ((-6, 0), (0, -4), (6, 0), (0, 0))):
                for (dc, dr) in ((-6, 0), (0, -4), (6, 0), (0, 0)):
                    lay.hold(cc + dc, rr + dr, 1)
                return use("templates/letters/letter_group", "XmasLetters", cc, rr)
    raise ValueError("no room for the letters")


def shelf(lay, c, r):
    # The shelf slides 1.2 units to its right when the player passes it: the floor there must be free.
    for rr in range(r, H - 2):
        for cc in range(c, W - 6):
            if all(lay.clear(cc + dc, rr, 1) for dc in (0, 2, 4)):
                for dc in (0, 2, 4):
                    lay.hold(cc + dc, rr, 1)
                return use("templates/stage/items/sliding_shelf", "SlidingShelf", cc, rr)
    raise ValueError("no room for the shelf")


def hide_stage(num, setting, lay, door_kind, door_count, phases, waves, player=(17, 4), enemy=(17, 24), cage_it=False,
               extra=(), extra_records=None, difficulty="Normal", start="None", light=0.1, variant=""):
    at = lay.spot(*player, m=1, hold=3)
    check(lay, at, num)
    foe = lay.spot(*enemy, m=2 if cage_it else 1, hold=3)
    placed = furnish(lay, setting)
    doors = lay.far_rooms(at, door_count)
    if door_kind == "Fixed":
        doors = doors[:1]
    d, door_records = door(door_kind, doors)
    things, records = [d], {**actors(at, foe), **door_records}
    if cage_it:
        c, cage_records = cage(foe)
        things.append(c)
        records.update(cage_records)
    things += list(extra)
    records.update(extra_records or {})
    points = [lay.spot(r[2] + 2, r[0] + 2, 1) for r in lay.rooms[1::2]][:5]
    sp, sp_records = spawner(waves, points)
    records.update(sp_records)
    things.append(sp)
    things = placed + things + dress(lay, num, setting, placed, things, records, variant)
    stage(f"{num}{variant}", setting, "Hide", lay.p, things, records, rules(*phases, light=light),
          difficulty=difficulty, start=start)


def hunter_stage(num, setting, lay, crowd_count, phases, waves, player=(17, 22), extra=(), extra_records=None,
                 light=0.1):
    at = lay.spot(*player, m=1, hold=3)
    check(lay, at, num)
    foe = lay.spot(17, 43, 1)
    placed = furnish(lay, setting)
    spots = lay.far_rooms(at, crowd_count)
    members, crowd_records = crowd(spots)
    points = [lay.spot(r[2] + 2, r[1] - 2, 1) for r in lay.rooms[::2]][:4]
    sp, sp_records = spawner(waves, points)
    things = placed + members + [sp] + list(extra)
    records = {**actors(at, foe), **crowd_records, **sp_records, **(extra_records or {})}
    things += dress(lay, num, setting, placed, things, records)
    stage(num, setting, "Hunter", lay.p, things, records, rules(*phases, light=light))


def collect_stage(num, setting, lay, key_count, need, phases, waves, player=(17, 22), enemy=(3, 43), extra=(),
                  extra_records=None, start="None", light=0.12):
    at = lay.spot(*player, m=1, hold=3)
    check(lay, at, num)
    foe = lay.spot(*enemy, m=1, hold=2)
    placed = furnish(lay, setting)
    k, key_records = keys(lay.far_rooms(at, key_count))
    points = [lay.spot(r[2] + 2, r[0] + 2, 1) for r in lay.rooms[1::2]][:4]
    sp, sp_records = spawner(waves, points)
    things = placed + [k, sp] + list(extra)
    records = {**actors(at, foe), **key_records, **sp_records, **(extra_records or {})}
    things += dress(lay, num, setting, placed, things, records)
    stage(num, setting, "Collect", lay.p, things, records, rules(*phases, keys=need, light=light), start=start)


# ---- Decor: what each setting hangs, lights and leaves about, placed from the finished layout. It only adds
# objects (and alive movements on furniture), so a stage plays the same with or without it.

DRESS = {
    # lamps per room (a share of the rooms big enough for one), candles, cobwebs, and how often a bat flies over
    "school": {"lamps": 0.8, "candles": (0, 1), "webs": (0, 1), "bat": 0.4},
    "clinic": {"lamps": 0.8, "candles": (0, 1), "webs": (1, 2), "bat": 0.2},
    "house": {"lamps": 0.35, "candles": (2, 3), "webs": (2, 4), "bat": 0.6},
    "cellar": {"lamps": 0.15, "candles": (3, 4), "webs": (4, 6), "bat": 0.8},
}
# The pieces a candle can stand on, and which furniture stirs and how.
SURFACES = {"school": ["teacher_desk"], "clinic": ["cabinet"], "house": ["table", "nightstand"],
            "cellar": ["crate", "barrel", "shelf"]}
STIRS = {"school": {"plant": RUSTLE, "lockers": RATTLE}, "clinic": {"curtain": SWAY, "trolley": RATTLE,
                                                                     "wheelchair": RATTLE, "drip_stand": SWAY},
         "house": {"clock": RATTLE, "armchair": SWAY, "wardrobe": RATTLE},
         "cellar": {"stove": RATTLE, "sacks": SWAY, "barrel": RATTLE}}
WALLS = "#F"
BIG_ROOM = 200  # cells of floor from which a room gets a flare
LAMPS = 5  # at most, in a stage: each is a light to draw every frame


def at_cell(position):
    return (round((position[0] - OX) / CELL - 0.5), round((OY - position[1]) / CELL - 0.5))


def near(cells, m):
    return {(c + dc, r + dr) for (c, r) in cells for dr in range(-m, m + 1) for dc in range(-m, m + 1)}


def gameplay_cells(lay, placed, things, records):
    """Every cell a thing of play stands on or passes over: the records' places (the door's later places, spawn
    points and keys among them), the things' own, and what the layout held for them."""
    cells = set()
    for rec in records.values():
        cells.add(at_cell(rec["pos"]))
        for m in re.finditer(r'"x": (-?[\d.]+), "y": (-?[\d.]+)', rec["data"]):
            cells.add(at_cell((float(m.group(1)), float(m.group(2)))))
    furniture_ids = {id(f) for f in placed}
    for thing in things:
        if id(thing) not in furniture_ids and "position" in thing:
            cells.add(at_cell(thing["position"]))
    boxes = near({at_cell(f["position"]) for f in placed}, 1)
    return near(cells, 2) | near(lay.held - boxes, 1), boxes


def dress(lay, num, setting, placed, things, records, variant=""):
    rng = random.Random(f"decor {num}")
    plan = DRESS[setting]
    busy, furniture_cells = gameplay_cells(lay, placed, things, records)
    gaps = near({(c, r) for r in range(H) for c in range(W) if lay.cell(c, r) in GAPS}, 2)
    free = lambda c, r: lay.cell(c, r) in FLOORS and (c, r) not in busy and (c, r) not in gaps
    open_floor = lambda c, r: all(lay.cell(c + dc, r + dr) in FLOORS for dr in (-1, 0, 1) for dc in (-1, 0, 1))
    by_area = sorted(lay.rooms, key=lambda q: -(q[1] - q[0] + 1) * (q[3] - q[2] + 1))

    def nearest(room, ok):
        # The cell of the room nearest its centre that passes `ok`.
        (r0, r1, c0, c1) = room
        mc, mr = (c0 + c1) / 2, (r0 + r1) / 2
        cells = sorted(((c, r) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)),
                       key=lambda q: (abs(q[0] - mc) + abs(q[1] - mr), q))
        return next((q for q in cells if ok(*q)), None)

    def apart(q, taken, d):
        return all(max(abs(q[0] - t[0]), abs(q[1] - t[1])) >= d for t in taken)

    # A flare in the biggest room, if it is big: the light breathes while the player crosses it.
    decor, flare_at = [], []
    (r0, r1, c0, c1) = room = by_area[0]
    if (r1 - r0 + 1) * (c1 - c0 + 1) >= BIG_ROOM:
        q = nearest(room, lambda c, r: lay.cell(c, r) in FLOORS and open_floor(c, r))
        decor += flares([(q[0], q[1], min(c1 - c0 - 1, 12), min(r1 - r0 - 1, 8))])
        flare_at.append(q)

    # Lamps over the middle of a share of the rooms, clear of the furniture and of anything to pick up.
    rooms = [q for q in lay.rooms if (q[1] - q[0] + 1) * (q[3] - q[2] + 1) >= 60]
    lit = [q for q in rooms if rng.random() < plan["lamps"]] or rooms[:1]
    rng.shuffle(lit)
    lamp_at = []
    for room in lit:
        q = nearest(room, lambda c, r: free(c, r) and open_floor(c, r) and (c, r) not in near(furniture_cells, 1)
                    and apart((c, r), lamp_at, 7) and apart((c, r), flare_at, 6))
        if q and len(lamp_at) < LAMPS:
            lamp_at.append(q)
    decor += lamps(sorted(lamp_at, key=lambda q: (q[1], q[0])))

    # Candles on the tables, desks and crates of the setting, away from the things of play.
    tops = [f for f in placed if f["template"].split("/")[-1] in SURFACES[setting]
            and at_cell(f["position"]) not in busy]
    rng.shuffle(tops)
    count = rng.randint(*plan["candles"])
    flames = []
    for f in tops:
        c, r = at_cell(f["position"])
        if len(flames) < count and apart((c, r), flames, 5):
            flames.append((c, r))
    decor += candles([(c + 0.6, r - 0.2) for (c, r) in flames])

    # Cobwebs in room corners, each between two walls.
    corners = []
    for (r0, r1, c0, c1) in lay.rooms:
        for (c, r, corner, side, end) in ((c0, r0, "top_left", (-1, 0), (0, -1)), (c1, r0, "top_right", (1, 0), (0, -1)),
                                          (c0, r1, "bottom_left", (-1, 0), (0, 1)),
                                          (c1, r1, "bottom_right", (1, 0), (0, 1))):
            if free(c, r) and lay.cell(c + side[0], r + side[1]) in WALLS and lay.cell(c + end[0], r + end[1]) in WALLS:
                corners.append((c, r, corner))
    rng.shuffle(corners)
    decor += cobwebs(corners[:rng.randint(*plan["webs"])])

    # The seasons: wreaths and webs on the wall faces, gifts and pumpkins by the walls, a few per room.
    faces = [(c, r) for r in range(H) for c in range(1, W - 1) if lay.cell(c, r) == "F"
             and lay.cell(c - 1, r) == "F" and lay.cell(c + 1, r) == "F" and (c, r) not in busy and (c, r) not in gaps
             and lay.cell(c, r + 1) in FLOORS]
    rng.shuffle(faces)
    on_walls = []
    for q in faces:
        if len(on_walls) < 4 and apart(q, on_walls, 8):
            on_walls.append(q)
    beside = [(c, r) for r in range(H) for c in range(W) if free(c, r) and (c, r) not in furniture_cells
              and (c, r) not in lamp_at and any(lay.cell(c + dc, r + dr) in WALLS
                                                for (dc, dr) in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
    rng.shuffle(beside)
    on_floor = []
    for q in beside:
        if len(on_floor) < 5 and apart(q, on_floor, 7):
            on_floor.append(q)
    decor.append(looks(f"{num}{variant}", on_walls, on_floor))  # keyed by the walls of this very scene

    # Furniture that shivers now and then.
    pieces = [f for f in placed if f["template"].split("/")[-1] in STIRS[setting]]
    rng.shuffle(pieces)
    for f in pieces[:3]:
        kind = f["template"].split("/")[-1]
        stir(placed, [f["name"]], STIRS[setting][kind], interval=rng.choice((3, 4, 5)))
    if rng.random() < plan["bat"]:
        decor.append(bat_flight())
    return decor


def cloak(lay, c, r, name="Cloak"):
    # A hooded cloak lying on the floor: for a few seconds the player is small, faint and drawn under the furniture.
    return use("templates/stage/items/cloak", name, *lay.spot(c, r, 1))


def tele_areas(lay, spots):
    # Floor that tells a teleporting hunter where the player is: it may appear beside them on stepping in (the patch
    # shows only in debug mode).
    return [use("templates/stage/items/tele_trigger_area", f"TeleArea{i + 1}", *lay.spot(c, r, 2, hold=0))
            for i, (c, r) in enumerate(spots)]


def holes_between(lay, a, b):
    return holes(lay.spot(*a, 1), lay.spot(*b, 1))


# ---- Stage 8: Hide, house. A puddle by the kitchen leaves wet prints for the hunter to follow.
lay = carve(8, [(14, [12, 23], [4, 16, 29]), (30, [17], [6, 27]), (None, [11, 23], [])],
            halls=[(16, 29, 1, 16)])
hide_stage(8, "house", lay, "Fixed", 1, (10, 30, 20), [(4, ["Coca"]), (16, ["Hamburger"])],
           extra=[water(lay, 8, 22), water(lay, 27, 38, "WaterPool2")])

# ---- Stage 9: Hunter, cellar. Store rooms round a long hall with a furnace block; seven to catch.
lay = carve(9, [(11, [9, 26], [3, 15, 29]), (33, [], [5, 21]), (None, [12, 24], [])], gap=4,
            halls=[(13, 32, 1, 34)], blocks=[(19, 15, 6, 6)])
hunter_stage(9, "cellar", lay, 7, (8, 30, 20), [(5, ["Coca"]), (15, ["Radar"])])

# ---- Stage 10: Hide, school. The door walks between three classrooms in turn; a pad over the middle wall.
lay = carve(10, [(12, [11, 23], [5, 16, 28]), (24, [], [3, 15, 29]), (34, [17], [8, 24]), (None, [], [])],
            halls=[(14, 23, 1, 34)])
t, r = pads_over(lay, 24, [6], 20)
hide_stage(10, "school", lay, "Sequence", 3, (10, 30, 20), [(4, ["Coca"]), (14, ["Radar", "Hamburger"])],
           extra=t, extra_records=r)

# ---- Stage 11: Collect, clinic. Four keys out of six corners; a worm hole joins the far wards.
lay = carve(11, [(10, [17], [4, 28]), (22, [9, 25], [15, 29]), (34, [], [3, 17]), (None, [17], [])])
h, hr = holes_between(lay, (3, 4), (32, 40))
collect_stage(11, "clinic", lay, 6, 4, (6, 40, 25), [(6, ["Coca"]), (18, ["SkinPiece", "Hamburger"])],
              extra=[h], extra_records=hr)

# ---- Stage 12: Hide, cellar. First time a skin piece shows; the hunter starts caged in the middle.
# Its versions for the test groups: a, the door in three places at random; b, a fixed door and a worm hole.
for variant in ("", "_a", "_b"):
    lay = carve(12, [(13, [8, 26], [10, 21]), (31, [17], [4, 13, 29]), (None, [10, 24], [])], halls=[(2, 12, 10, 25)],
                blocks=[(20, 6, 5, 5)])
    extra, extra_records = [], {}
    if variant == "_b":
        h, extra_records = holes_between(lay, (4, 4), (31, 42))
        extra = [h]
    kind = {"": "Sequence", "_a": "FirstThenRandom", "_b": "Fixed"}[variant]
    hide_stage(12, "cellar", lay, kind, 3, {"": (8, 32, 20), "_a": (8, 34, 20), "_b": (8, 28, 22)}[variant],
               [(4, ["Coca", "SkinPiece"]), (16, ["Hamburger"])], enemy=(17, 22), cage_it=True, extra=extra,
               extra_records=extra_records, variant=variant)

# ---- Stage 13: Hide on Hard, house. The door shows first far away, then jumps about; start with a drink.
lay = carve(13, [(9, [12, 23], [3, 18, 30]), (20, [8, 17, 26], [5, 14, 29]), (32, [12, 23], [9, 26]),
                 (None, [17], [])])
hide_stage(13, "house", lay, "FirstThenRandom", 4, (8, 30, 22), [(4, ["Coca"]), (12, ["SpecialNoAds"]),
                                                                 (22, ["Radar"])],
           player=(17, 3), enemy=(17, 26), difficulty="Hard", start="Coca")

# ---- Stage 14: Hunter, school. Classrooms on both sides of a crossing; a pair of holes across it.
lay = carve(14, [(12, [10, 24], [4, 17, 30]), (32, [], [4, 16, 29]), (None, [12, 23], [])],
            halls=[(14, 31, 1, 34)], blocks=[(18, 6, 6, 5), (18, 25, 6, 5)])
h, hr = holes_between(lay, (4, 4), (31, 42))
hunter_stage(14, "school", lay, 7, (8, 30, 18), [(5, ["Coca"]), (15, ["Hamburger"])], player=(17, 22), extra=[h],
             extra_records=hr)

# ---- Stage 15: Hide, clinic. A flying potion lets the player cross the walls once.
lay = carve(15, [(11, [9, 18, 27], [4, 13, 22, 31]), (23, [], [8, 25]), (35, [9, 26], [3, 16, 30]), (None, [], [])],
            halls=[(13, 22, 1, 34)])
hide_stage(15, "clinic", lay, "Sequence", 3, (8, 32, 22), [(3, ["SpecialAds"]), (12, ["Coca", "Hamburger"])],
           player=(4, 17), enemy=(30, 17))

# ---- Stage 16: Hide, cellar. The Christmas letters lie in the big store; two pads over the cross walls.
lay = carve(16, [(15, [17], [3, 13, 26]), (29, [11, 23], [7, 30]), (None, [17], [])], halls=[(17, 28, 1, 34)])
t, r = pads_over(lay, 15, [8, 28], 20)
hide_stage(16, "cellar", lay, "FirstThenRandom", 4, (8, 32, 22), [(4, ["Coca"]), (14, ["Radar", "SkinPiece"])],
           player=(17, 5), enemy=(17, 40), extra=t + [letters(lay, 17, 19)], extra_records=r)

# ---- Stage 17: Hunter, house. A sliding bookcase and a puddle; the crowd runs faster round tight rooms.
lay = carve(17, [(10, [9, 18, 27], [4, 13, 22, 31]), (21, [12, 23], [6, 17, 28]), (32, [9, 26], [3, 15, 30]),
                 (None, [17], [])])
hunter_stage(17, "house", lay, 8, (8, 28, 18), [(5, ["Coca"]), (14, ["Radar"])], player=(17, 27),
             extra=[shelf(lay, 3, 23), water(lay, 27, 14)])

# ---- Stage 18: Hide, school. Two blocks of lockers to run round in the hall; the hunter starts caged in the
# lab. A cloak in each wing hides the player for a while.
lay = carve(18, [(10, [17], [4, 15, 29]), (30, [], [6, 21, 30]), (None, [9, 18, 26], [])], halls=[(12, 29, 1, 34)],
            blocks=[(16, 6, 6, 6), (16, 24, 6, 6)])
hide_stage(18, "school", lay, "Fixed", 1, (8, 32, 24), [(4, ["Coca", "Hamburger"]), (16, ["Radar"])],
           player=(17, 4), enemy=(4, 39), cage_it=True, extra=[cloak(lay, 3, 20), cloak(lay, 32, 26, "Cloak2")])

# ---- Stage 19: Hide on Hard, clinic. The door moves at random; start flying.
lay = carve(19, [(9, [12, 23], [6, 17, 28]), (19, [8, 26], [3, 15, 30]), (29, [17], [8, 24]), (38, [11, 23], [4, 29]),
                 (None, [], [])])
h, hr = holes_between(lay, (3, 12), (32, 33))
hide_stage(19, "clinic", lay, "FirstThenRandom", 4, (8, 30, 24), [(4, ["Coca"]), (14, ["Hamburger", "Radar"])],
           player=(17, 3), enemy=(17, 41), difficulty="Hard", start="SpecialNoAds", extra=[h], extra_records=hr)

# ---- Stage 20: Collect, house. Keys in five rooms; a pad and a pair of holes.
lay = carve(20, [(12, [11, 23], [4, 17, 29]), (25, [17], [7, 27]), (35, [9, 26], [3, 15, 30]), (None, [], [])])
t, r = pads_over(lay, 25, [27], 20)
h, hr = holes_between(lay, (3, 4), (33, 42))
collect_stage(20, "house", lay, 6, 5, (5, 40, 30), [(6, ["Coca"]), (16, ["SkinPiece"]), (26, ["Hamburger"])],
              player=(17, 19), enemy=(33, 43), extra=t + [h], extra_records={**r, **hr}, start="Coca")

# ---- Stage 21: Hide, cellar. Narrow aisles between racks; a puddle at the stair foot.
lay = carve(21, [(8, [12, 23], [3, 17, 30]), (18, [8, 17, 26], [5, 13, 22, 31]), (28, [12, 23], [8, 28]),
                 (37, [17], [4, 30]), (None, [9, 26], [])], halls=[(20, 27, 1, 34)], gap=3)
hide_stage(21, "cellar", lay, "Sequence", 4, (8, 34, 24), [(4, ["Coca"]), (14, ["Radar", "Hamburger"])],
           player=(17, 3), enemy=(17, 42), extra=[water(lay, 4, 31), cloak(lay, 30, 22)])

# ---- Stage 22: Hunter, clinic. Eight patients to catch across the wards; a pad over the ward wall.
lay = carve(22, [(11, [9, 26], [4, 17, 30]), (23, [17], [8, 26]), (34, [9, 26], [3, 15, 30]), (None, [17], [])])
t, r = pads_over(lay, 23, [4], 20)
hunter_stage(22, "clinic", lay, 8, (8, 30, 16), [(5, ["Coca"]), (14, ["Radar"]), (24, ["Hamburger"])],
             player=(17, 29), extra=t, extra_records=r)

# ---- Stage 23: Hide, house. A long house with a block in the living room and holes between the wings; this
# hunter leaps to whoever steps on certain unseen patches of floor.
lay = carve(23, [(13, [17], [4, 15, 30]), (28, [10, 25], [5, 18, 29]), (None, [17], [])], halls=[(15, 27, 12, 24)],
            blocks=[(18, 15, 6, 6)])
h, hr = holes_between(lay, (3, 4), (32, 43))
hide_stage(23, "house", lay, "FirstThenRandom", 4, (7, 34, 25), [(4, ["Coca"]), (14, ["SpecialAds", "Hamburger"])],
           player=(8, 5), enemy=(27, 40), extra=[h, shelf(lay, 20, 30)] + tele_areas(lay, [(17, 20), (6, 34), (28, 8)]),
           extra_records=hr)

# ---- Stage 24: Hide, school. The hunter waits caged in the far library; a pad over the lower wall and a puddle.
lay = carve(24, [(9, [11, 23], [5, 16, 29]), (21, [], [3, 17, 31]), (33, [11, 23], [6, 28]), (None, [17], [])],
            halls=[(11, 20, 1, 34)], blocks=[(13, 15, 5, 6)])
t, r = pads_over(lay, 33, [17], 20)
hide_stage(24, "school", lay, "Sequence", 4, (7, 34, 26), [(4, ["Coca", "SkinPiece"]), (16, ["Radar"])],
           player=(17, 3), enemy=(29, 41), cage_it=True, extra=t + [water(lay, 30, 24)], extra_records=r)

# ---- Stage 25: Hide on Hard, cellar. Tight racks, a quick hunter; start with a burger for light.
lay = carve(25, [(10, [9, 18, 27], [4, 13, 22, 31]), (20, [12, 23], [7, 28]), (30, [8, 17, 26], [4, 13, 22, 31]),
                 (38, [12, 23], [6, 29]), (None, [17], [])], halls=[(22, 29, 1, 34), (40, 44, 1, 16)], gap=3)
hide_stage(25, "cellar", lay, "FirstThenRandom", 4, (7, 32, 26), [(4, ["Coca"]), (14, ["Radar"]), (24, ["Hamburger"])],
           player=(4, 3), enemy=(31, 43), difficulty="Hard", start="Hamburger", light=0.08,
           extra=[cloak(lay, 17, 24)])

# ---- Stage 26: Hunter, house. Eight to catch in a maze of small rooms, holes at the far ends.
lay = carve(26, [(9, [12, 23], [3, 17, 30]), (19, [9, 26], [6, 15, 29]), (29, [17], [4, 13, 22, 30]),
                 (38, [11, 23], [5, 29]), (None, [], [])], gap=3)
h, hr = holes_between(lay, (3, 3), (32, 42))
hunter_stage(26, "house", lay, 8, (7, 30, 20), [(5, ["Coca"]), (15, ["Radar"])], player=(17, 24), extra=[h],
             extra_records=hr)

# ---- Stage 27: Hide, clinic. Everything at once: a pad, a puddle, a caged hunter and a door that moves.
lay = carve(27, [(12, [12, 23], [4, 16, 29]), (26, [17], [3, 11, 25, 31]), (36, [10, 24], [6, 28]), (None, [], [])],
            halls=[(14, 25, 1, 16)], blocks=[(17, 24, 5, 6)])
t, r = pads_over(lay, 12, [28], 20)
hide_stage(27, "clinic", lay, "Sequence", 4, (7, 34, 27), [(4, ["Coca"]), (14, ["SpecialNoAds", "Radar"])],
           player=(5, 4), enemy=(17, 30), cage_it=True, extra=t + [water(lay, 8, 20), cloak(lay, 30, 40)],
           extra_records=r)

# ---- Stage 28: Collect, school. Six keys needed out of seven rooms before the bell.
lay = carve(28, [(11, [11, 23], [4, 16, 29]), (22, [8, 26], [3, 17, 31]), (33, [12, 23], [8, 26]), (None, [17], [])],
            gap=3)
t, r = pads_over(lay, 22, [17], 20)
h, hr = holes_between(lay, (3, 3), (32, 43))
collect_stage(28, "school", lay, 7, 6, (5, 45, 30), [(6, ["Coca"]), (18, ["Hamburger", "SkinPiece"]), (30, ["Radar"])],
              player=(17, 16), enemy=(4, 43), extra=t + [h], extra_records={**r, **hr})

# ---- Stage 29: Hunter, house. Eight in a crowded house with little time.
lay = carve(29, [(9, [9, 18, 27], [4, 13, 22, 31]), (20, [12, 23], [6, 17, 28]), (31, [9, 26], [3, 15, 30]),
                 (None, [12, 23], [])], gap=3)
t, r = pads_over(lay, 20, [28], 20)
hunter_stage(29, "house", lay, 8, (7, 28, 16), [(5, ["Coca"]), (13, ["Radar"]), (22, ["Hamburger"])],
             player=(17, 26), extra=t + [water(lay, 5, 26)], extra_records=r)

# ---- Stage 30: Hide, school. The last night: a long chase round two blocks, the door moving at random.
lay = carve(30, [(10, [12, 23], [3, 16, 30]), (24, [], [5, 17, 29]), (36, [11, 23], [4, 28]), (None, [17], [])],
            halls=[(12, 23, 1, 34)], blocks=[(15, 7, 5, 5), (15, 24, 5, 5)], gap=3)
h, hr = holes_between(lay, (3, 3), (32, 43))
hide_stage(30, "school", lay, "FirstThenRandom", 4, (6, 36, 28), [(4, ["Coca"]), (14, ["Hamburger", "SkinPiece"]),
                                                                  (26, ["Radar"])],
           player=(17, 3), enemy=(17, 30), cage_it=True, extra=[h, letters(lay, 17, 26)], extra_records=hr)
