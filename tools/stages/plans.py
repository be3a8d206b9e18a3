# Stage plans: walls, then the uses of templates. Cells are (column, row), row 0 at the top.

# ---- Stage 2: Hunter, school. Two classrooms over a hall flanked by corridors, two rooms under it.
p = Plan()
p.h(12, 1, 34, [(4, 4), (15, 4), (28, 4)])
p.v(17, 2, 11, [(5, 4)])
p.v(10, 14, 31, [(17, 4), (26, 3)])
p.v(24, 14, 31, [(19, 4), (27, 3)])
p.h(32, 1, 34, [(4, 4), (15, 5), (29, 4)])
p.v(12, 34, 44, [(38, 4)])
p.v(23, 34, 44, [(37, 4)])
p.floor(14, 31, 1, 9)
p.floor(14, 31, 26, 34)
p.floor(34, 44, 14, 22)
things = furniture("school", [
    ("blackboard", "Blackboard", 8, 2), ("blackboard", "Blackboard2", 26, 2),
    ("teacher_desk", "TeacherDesk", 8, 4), ("teacher_desk", "TeacherDesk2", 26, 4),
    ("desk", "Desk", 4, 7), ("desk", "Desk2", 8, 7), ("desk", "Desk3", 12, 7),
    ("desk", "Desk4", 4, 10), ("desk", "Desk5", 12, 10),
    ("desk", "Desk6", 22, 7), ("desk", "Desk7", 26, 7), ("desk", "Desk8", 30, 7),
    ("desk", "Desk9", 22, 10), ("desk", "Desk10", 30, 10),
    ("lockers", "Lockers", 3, 16), ("lockers", "Lockers2", 3, 24), ("lockers", "Lockers3", 32, 16),
    ("lockers", "Lockers4", 32, 24), ("plant", "Plant", 12, 15), ("plant", "Plant2", 22, 15),
    ("teacher_desk", "HallDesk", 17, 23), ("plant", "Plant3", 12, 30), ("plant", "Plant4", 22, 30),
    ("desk", "LabDesk", 4, 38), ("desk", "LabDesk2", 8, 38), ("desk", "LabDesk3", 4, 42),
    ("lockers", "Lockers5", 17, 43), ("plant", "Plant5", 14, 35),
    ("teacher_desk", "LibraryDesk", 29, 38), ("lockers", "Shelves", 32, 42), ("plant", "Plant6", 33, 35),
])
pads, pad_records = pad("JumpPad", 6, (2, 30), (3, 39))
members, crowd_records = crowd([(5, 5), (29, 9), (4, 20), (31, 27), (8, 42), (30, 41)])
sp, sp_records = spawner([(6, ["Coca"]), (18, ["Hamburger", "Radar"])], [(17, 18), (5, 34), (30, 34), (17, 40)])
records = {**actors((17, 26), (17, 44)), **pad_records, **crowd_records, **sp_records}
stir(things, ["Plant", "Plant2", "Plant3", "Plant4", "Plant5", "Plant6"], RUSTLE)
things += lamps([(9, 6), (26, 9), (17, 20)]) + candles([(29.6, 37.8)]) + flares([(17, 21, 10, 6)])
things += [looks(2, [(4, 1), (30, 1), (21, 13)], [(2, 3), (33, 3), (22, 27), (21, 43), (2, 44)]), bat_flight()]
stage(2, "school", "Hunter", p, things + pads + members + [sp], records, rules(8, 30, 20), skin="Scarecrow")

# ---- Stage 3: Hide, clinic. Wards round a nurses' station; the way out in the far corner from the start.
p = Plan()
p.h(13, 1, 34, [(5, 4), (27, 4)])
p.v(12, 2, 12, [(6, 4)])
p.v(23, 2, 12, [(7, 4)])
p.h(31, 1, 34, [(5, 4), (15, 6), (27, 4)])
p.v(12, 33, 44, [(37, 4)])
p.v(23, 33, 44, [(39, 4)])
# The nurses' station: a block in the hall to run round.
p.h(19, 13, 22, [])
p.h(24, 13, 22, [])
p.v(13, 19, 25, [])
p.v(21, 19, 25, [])
p.floor(15, 30, 1, 34)
things = furniture("clinic", [
    ("bed", "Bed", 3, 5), ("bed", "Bed2", 8, 5), ("drip_stand", "Drip", 5, 4), ("cabinet", "Cabinet", 3, 10),
    ("bed", "Bed3", 15, 5), ("bed", "Bed4", 20, 5), ("curtain", "Curtain", 17, 9), ("drip_stand", "Drip2", 17, 4),
    ("bed", "Bed5", 27, 5), ("bed", "Bed6", 32, 5), ("cabinet", "Cabinet2", 31, 10), ("wheelchair", "Chair", 26, 10),
    ("trolley", "Trolley", 4, 17), ("wheelchair", "Chair2", 31, 28), ("cabinet", "Cabinet3", 3, 28),
    ("trolley", "Trolley2", 30, 17),
    ("bed", "Bed7", 3, 37), ("bed", "Bed8", 8, 37), ("curtain", "Curtain2", 6, 42),
    ("cabinet", "Cabinet4", 15, 43), ("bed", "Bed9", 20, 37), ("drip_stand", "Drip3", 18, 36),
    ("bed", "Bed10", 32, 37), ("trolley", "Trolley3", 28, 43),
])
d, door_records = door("Fixed", [(32, 42)])
c, cage_records = cage((17, 28))
sp, sp_records = spawner([(4, ["Coca"]), (14, ["Hamburger", "Radar"])], [(6, 22), (29, 22), (17, 16), (17, 33)])
records = {**actors((4, 7), (17, 28)), **door_records, **cage_records, **sp_records}
stir(things, ["Curtain", "Curtain2"], SWAY)
stir(things, ["Trolley", "Trolley2"], RATTLE, interval=5)
things += lamps([(7, 9), (9, 22), (26, 22)]) + flares([(6, 39, 10, 8)])
things += [looks(3, [(6, 1), (29, 1), (10, 32)], [(10, 3), (33, 16), (2, 30), (10, 44), (34, 34)])]
stage(3, "clinic", "Hide", p, things + [d, c, sp], records, rules(10, 30, 20))

# ---- Stage 4: Hide, house. The door moves between three rooms in turn; a hole pair and a sliding shelf.
p = Plan()
p.v(11, 2, 20, [(8, 4)])
p.v(23, 2, 20, [(12, 4)])
p.h(21, 1, 34, [(3, 4), (16, 4), (29, 4)])
p.v(17, 23, 33, [(27, 4)])
p.h(34, 1, 34, [(7, 4), (24, 4)])
p.v(11, 36, 44, [(39, 4)])
p.v(23, 36, 44, [(38, 4)])
p.floor(2, 20, 13, 22)
p.floor(23, 33, 19, 34)
p.floor(36, 44, 13, 22)
things = furniture("house", [
    ("bed", "Bed", 3, 5), ("nightstand", "Nightstand", 5, 4), ("wardrobe", "Wardrobe", 8, 3),
    ("rug", "Rug", 6, 13), ("bookshelf", "Bookshelf", 15, 3), ("table", "Table", 17, 10),
    ("armchair", "Armchair", 14, 15), ("rug", "HallRug", 18, 17), ("bed", "Bed2", 31, 5),
    ("nightstand", "Nightstand2", 29, 4), ("wardrobe", "Wardrobe2", 27, 17), ("clock", "Clock", 33, 15),
    ("table", "KitchenTable", 6, 27), ("armchair", "Armchair2", 3, 31), ("nightstand", "Cupboard", 14, 24),
    ("armchair", "Armchair3", 25, 26), ("table", "Table2", 29, 29), ("rug", "LivingRug", 26, 31),
    ("bookshelf", "Bookshelf2", 4, 37), ("bed", "Bed3", 7, 41), ("table", "Table3", 17, 41),
    ("armchair", "Armchair4", 14, 38), ("wardrobe", "Wardrobe3", 30, 37), ("rug", "Rug2", 28, 42),
])
shelf = use("templates/stage/items/sliding_shelf", "SlidingShelf", 19, 3)
d, door_records = door("Sequence", [(32, 42), (32, 3), (3, 43)])
h, hole_records = holes((3, 24), (32, 25))
sp, sp_records = spawner([(5, ["Coca", "Hamburger"])], [(6, 18), (30, 12), (17, 29)])
records = {**actors((17, 5), (17, 40)), **door_records, **hole_records, **sp_records}
stir(things, ["Clock"], RATTLE)
things += candles([(17.6, 9.8), (6.6, 26.8), (29.6, 28.8)]) + lamps([(26, 27)]) + flares([(17, 15, 8, 8)])
things += cobwebs([(1, 2, "top_left"), (34, 2, "top_right"), (1, 44, "bottom_left"), (34, 44, "bottom_right")])
things += [looks(4, [(17, 1), (6, 1), (11, 22), (28, 35)], [(22, 19), (2, 19), (33, 33), (20, 44), (2, 36)]), bat_flight()]
stage(4, "house", "Hide", p, things + [shelf, d, h, sp], records, rules(10, 30, 20))

# ---- Stage 5: Collect, cellar. Store rooms round a furnace hall; keys in five corners.
p = Plan()
p.h(11, 1, 34, [(6, 4), (25, 4)])
p.v(17, 2, 10, [(4, 4)])
p.v(9, 13, 32, [(16, 4), (27, 3)])
p.v(25, 13, 32, [(15, 3), (25, 4)])
p.h(33, 1, 34, [(4, 4), (16, 4), (29, 4)])
p.v(17, 35, 44, [(38, 4)])
p.floor(13, 32, 11, 24)
things = furniture("cellar", [
    ("barrel", "Barrel", 2, 3), ("barrel", "Barrel2", 3, 3), ("crate", "Crate", 12, 4), ("shelf", "Shelf", 8, 9),
    ("sacks", "Sacks", 20, 3), ("shelf", "Shelf2", 27, 3), ("crate", "Crate2", 32, 9), ("cobweb", "Cobweb", 1, 2),
    ("stove", "Stove", 17, 22), ("barrel", "Barrel3", 12, 14), ("crate", "Crate3", 23, 30),
    ("sacks", "Sacks2", 3, 20), ("shelf", "Shelf3", 4, 30), ("barrel", "Barrel4", 31, 16),
    ("crate", "Crate4", 30, 25), ("cobweb", "Cobweb2", 34, 44), ("barrel", "Barrel5", 3, 42),
    ("sacks", "Sacks3", 12, 43), ("shelf", "Shelf4", 27, 43), ("crate", "Crate5", 22, 37),
])
k, key_records = keys([(4, 6), (30, 5), (5, 25), (31, 29), (8, 40), (28, 38)])
pads, pad_records = pad("JumpPad", 6, (11, 31), (12, 41))
h, hole_records = holes((20, 6), (20, 40))
sp, sp_records = spawner([(8, ["Coca"]), (20, ["Hamburger"])], [(17, 15), (17, 28), (30, 20)])
records = {**actors((17, 18), (33, 3)), **key_records, **pad_records, **hole_records, **sp_records}
stir(things, ["Stove"], RATTLE, interval=3)
stir(things, ["Sacks2"], SWAY, interval=5)
things += candles([(12.4, 3.8), (32.4, 8.8), (22.4, 36.8)]) + flares([(17, 21, 10, 8)])
things += cobwebs([(16, 2, "top_right"), (1, 13, "top_left"), (34, 32, "bottom_right"), (1, 44, "bottom_left")])
things += [looks(5, [(14, 12), (10, 1), (26, 1)], [(23, 14), (14, 9), (33, 24), (1, 31), (30, 44)])]
stage(5, "cellar", "Collect", p, things + [k] + pads + [h, sp], records, rules(5, 40, 20, keys=3, light=0.12),
      start="Hamburger")

# ---- Stage 6: Hunter, clinic. Long wards off a ring corridor; a pad over the middle wall.
p = Plan()
p.h(10, 1, 34, [(4, 4), (16, 4), (28, 4)])
p.v(8, 12, 34, [(14, 4), (29, 4)])
p.v(26, 12, 34, [(16, 4), (27, 4)])
p.h(22, 10, 25, [(16, 4)])
p.h(35, 1, 34, [(10, 4), (22, 4)])
p.v(17, 37, 44, [])
p.floor(12, 34, 1, 7)
p.floor(12, 34, 28, 34)
things = furniture("clinic", [
    ("bed", "Bed", 3, 4), ("bed", "Bed2", 8, 4), ("bed", "Bed3", 13, 4), ("bed", "Bed4", 22, 4),
    ("bed", "Bed5", 27, 4), ("bed", "Bed6", 32, 4), ("drip_stand", "Drip", 18, 3), ("curtain", "Curtain", 11, 8),
    ("curtain", "Curtain2", 24, 8), ("cabinet", "Cabinet", 4, 20), ("wheelchair", "Chair", 31, 20),
    ("trolley", "Trolley", 13, 15), ("cabinet", "Cabinet2", 22, 15), ("bed", "Bed7", 13, 28),
    ("bed", "Bed8", 22, 28), ("trolley", "Trolley2", 17, 32), ("cabinet", "Cabinet3", 3, 40),
    ("bed", "Bed9", 9, 41), ("drip_stand", "Drip2", 12, 38), ("bed", "Bed10", 27, 41),
    ("wheelchair", "Chair2", 31, 38), ("trolley", "Trolley3", 21, 43),
])
pads, pad_records = pad("JumpPad", 6, (12, 32), (12, 18))
members, crowd_records = crowd([(5, 6), (30, 6), (4, 27), (31, 14), (17, 14), (8, 40), (28, 43)])
sp, sp_records = spawner([(5, ["Coca"]), (16, ["Radar"])], [(17, 30), (4, 16), (31, 30)])
records = {**actors((17, 29), (17, 44)), **pad_records, **crowd_records, **sp_records}
stir(things, ["Curtain", "Curtain2"], SWAY)
stir(things, ["Chair"], RATTLE, interval=5)
things += lamps([(10, 6), (25, 6), (17, 26)]) + flares([(17, 16, 14, 8)])
things += [looks(6, [(12, 23), (6, 1), (29, 1), (12, 11)], [(24, 33), (2, 2), (33, 9), (2, 44), (33, 44)])]
stage(6, "clinic", "Hunter", p, things + pads + members + [sp], records, rules(8, 30, 20), skin="Wraith")

# ---- Stage 7: Hide on Hard, school. The door shows at its first place, then jumps about; the hunter caged in the
# lab, and items.
p = Plan()
p.h(12, 1, 34, [(3, 4), (16, 4), (29, 4)])
p.v(12, 2, 11, [(5, 4)])
p.v(23, 2, 11, [(6, 4)])
p.h(20, 12, 23, [])
p.h(28, 1, 34, [(6, 4), (16, 4), (27, 4)])
p.v(11, 30, 44, [(35, 4)])
p.v(24, 30, 44, [(39, 4)])
p.floor(14, 27, 1, 34)
things = furniture("school", [
    ("blackboard", "Blackboard", 6, 2), ("desk", "Desk", 3, 6), ("desk", "Desk2", 8, 6), ("desk", "Desk3", 3, 9),
    ("desk", "Desk4", 8, 9), ("teacher_desk", "TeacherDesk", 17, 4), ("plant", "Plant", 14, 9),
    ("lockers", "Lockers", 20, 10), ("blackboard", "Blackboard2", 29, 2), ("desk", "Desk5", 27, 6),
    ("desk", "Desk6", 32, 6), ("desk", "Desk7", 27, 9), ("lockers", "Lockers2", 3, 16),
    ("lockers", "Lockers3", 32, 16), ("plant", "Plant2", 2, 26), ("plant", "Plant3", 33, 26),
    ("teacher_desk", "HallDesk", 8, 23), ("teacher_desk", "HallDesk2", 28, 23),
    ("desk", "LabDesk", 4, 34), ("desk", "LabDesk2", 4, 40), ("lockers", "Lockers4", 8, 43),
    ("teacher_desk", "LibraryDesk", 17, 36), ("plant", "Plant4", 14, 42), ("lockers", "Lockers5", 21, 43),
    ("desk", "LabDesk3", 29, 33), ("desk", "LabDesk4", 31, 40),
])
d, door_records = door("FirstThenRandom", [(30, 43), (3, 3), (31, 3), (4, 42)])
c, cage_records = cage((8, 38))
sp, sp_records = spawner([(4, ["Coca"]), (12, ["SpecialNoAds", "Hamburger"]), (22, ["Radar"])],
                         [(6, 17), (29, 17), (17, 31), (5, 37)])
records = {**actors((17, 8), (8, 38)), **door_records, **cage_records, **sp_records}
stir(things, ["Plant", "Plant2", "Plant3", "Plant4"], RUSTLE)
things += lamps([(6, 7), (29, 7), (17, 18)]) + candles([(17.9, 3.8), (17.9, 35.8)]) + flares([(5, 37, 8, 10)])
things += [looks(7, [(20, 1), (9, 1), (26, 1), (14, 29)], [(21, 2), (10, 2), (33, 11), (33, 30), (13, 44)]), bat_flight()]
stage(7, "school", "Hide", p, things + [d, c, sp], records, rules(10, 30, 20), difficulty="Hard",
      start="Coca|SpecialNoAds", skin="Scarecrow")

exec(open(os.path.join(os.path.dirname(__file__), 'plans_later.py')).read())

# The hunter's look on each stage: each kind comes back every few stages, and the last ones mix all three.
SKINS = {1: "Beast", 2: "Scarecrow", 3: "Beast", 4: "Wraith", 5: "Beast", 6: "Wraith", 7: "Scarecrow",
         8: "Beast", 9: "Beast", 10: "Scarecrow", 11: "Wraith", 12: "Beast", 13: "Wraith", 14: "Scarecrow",
         15: "Wraith", 16: "Scarecrow", 17: "Beast", 18: "Scarecrow", 19: "Wraith", 20: "Beast", 21: "Beast",
         22: "Wraith", 23: "Scarecrow", 24: "Wraith", 25: "Beast", 26: "Scarecrow", 27: "Wraith", 28: "Scarecrow",
         29: "Beast", 30: "Wraith"}
# Test groups "a" and "b" play their own version of these stages; every other group plays the default.
VARIANTS = {1: (None, "Stage_1_b"), 12: ("Stage_12_a", "Stage_12_b")}
STAGES = 30

cfg = {"$type": "game::StageConfig_SO", "_configs": []}
for n in range(1, STAGES + 1):
    a, b = VARIANTS.get(n, (None, None))
    entry = {"stageId": n, "dataDefault": f"resources/Stage_default/Stage_{n}",
             "dataAbTest_a": f"resources/Stage_default/{a}" if a else None,
             "dataAbTest_b": f"resources/Stage_default/{b}" if b else None,
             "enemySkin": f"resources/EnemySkin/{SKINS[n]}"}
    cfg["_configs"].append(entry)
with open(f"{ROOT}/resources/StageConfig_SO.json", "w") as f:
    f.write('{\n  "$type": "game::StageConfig_SO",\n  "_configs": [\n')
    f.write(',\n'.join('    ' + json.dumps(e) for e in cfg["_configs"]))
    f.write('\n  ]\n}\n')

# The catalogue's stage scenes: one labelled "SceneDefault" per stage id, the variants' own scenes unlabelled.
catalogue_path = f"{ROOT}/catalogue.json"
with open(catalogue_path) as f:
    text = f.read()
lines = [line for line in text.split('\n') if '"scenes/default/Stage_' not in line]
scenes = sorted(os.listdir(f"{ROOT}/scenes/default"), key=lambda s: [int(x) if x.isdigit() else x for x in re.split(r'(\d+)', s)])
entries = []
for name in scenes:
    key = name[:-len(".json")]
    label = ', "labels": ["SceneDefault"]' if re.fullmatch(r'Stage_\d+', key) else ''
    entries.append(f'    {{"key": "{key}", "path": "scenes/default/{name}", "type": "scene"{label}}}')
close = max(i for i, line in enumerate(lines) if line.strip() == ']')
body = [line for line in lines[:close]]
while body and body[-1].strip() == '':
    body.pop()
if not body[-1].rstrip().endswith(','):
    body[-1] = body[-1].rstrip() + ','
with open(catalogue_path, "w") as f:
    f.write('\n'.join(body + [',\n'.join(entries)] + lines[close:]))
