# Stage decor: the small features a plan adds to make its rooms feel lived in (and haunted). Read by make_stages.py
# before the plans, so each function can use cell() and use(). Every decor object is a root of the stage scene: the
# presets measure their origin in world terms and tween local values, so they must not sit under a moved parent.

DECOR = "templates/stage/decor"


def lamps(points, prefix="HangingLamp"):
    """Ceiling lamps that swing while the player walks under them (cells)."""
    return [use(f"{DECOR}/hanging_lamp", f"{prefix}{i + 1}", c, r) for i, (c, r) in enumerate(points)]


def candles(points, prefix="Candle"):
    """Candles whose flame flickers all the time (cells), drawn over the furniture they stand on. The flame is a root
    of its own beside its candle: its preset must not sit under the candle's moved transform."""
    things = []
    for i, (c, r) in enumerate(points):
        things.append(use(f"{DECOR}/flickering_candle", f"{prefix}{i + 1}", c, r))
        things.append(use(f"{DECOR}/candle_flame", f"{prefix}{i + 1}Flame", c, r))
    return things


# Which way a web fans out from the corner it hangs in.
WEB_TURN = {"top_left": 0, "top_right": -90, "bottom_right": 180, "bottom_left": 90}
WEB_SHIFT = {"top_left": (-0.08, 0.08), "top_right": (0.08, 0.08), "bottom_right": (0.08, -0.08),
             "bottom_left": (-0.08, -0.08)}


def cobwebs(corners, prefix="Web"):
    """Webs that sway and shiver in room corners: (column, row, corner), corner as in WEB_TURN."""
    webs = []
    for i, (c, r, corner) in enumerate(corners):
        web = use(f"{DECOR}/swaying_cobweb", f"{prefix}{i + 1}", c, r)
        dx, dy = WEB_SHIFT[corner]
        web["position"] = [r3(web["position"][0] + dx), r3(web["position"][1] + dy), 0]
        web["rotation"] = [0, 0, WEB_TURN[corner]]
        webs.append(web)
    return webs


def flares(areas, prefix="Flare"):
    """Lights that flare along their curve while the player stands in their area: (column, row, width, height),
    the size in cells."""
    things = []
    for i, (c, r, w, h) in enumerate(areas):
        things.append(use(f"{DECOR}/pingpong_light", f"{prefix}{i + 1}", c, r, [
            {"path": "Area", "class": "engine::SpriteRenderer", "fields": {"_size": [r3(w * CELL), r3(h * CELL)]}}]))
    return things


# Small "alive" movements for furniture: a squash, a sway and a shiver.
SWAY = [{"_moveMode": "Scale", "_targetTransformChange": [1.06, 0.9, 1], "_moveTime": 0.5, "_waitTimeBeforeBack": 0.3},
        {"_moveMode": "Rotation", "_targetTransformChange": [0, 0, 3], "_isShake": True, "_moveTime": 0.6,
         "_waitTimeBeforeBack": 0.2}]
RATTLE = [{"_moveMode": "Position", "_targetTransformChange": [0.03, 0, 0], "_isShake": True, "_moveTime": 0.4,
           "_waitTimeBeforeBack": 0.2},
          {"_moveMode": "Scale", "_targetTransformChange": [0.96, 1.05, 1], "_moveTime": 0.3,
           "_waitTimeBeforeBack": 0.15}]
RUSTLE = [{"_moveMode": "Scale", "_targetTransformChange": [1.08, 0.93, 1], "_moveTime": 0.35,
           "_waitTimeBeforeBack": 0.2},
          {"_moveMode": "Rotation", "_targetTransformChange": [0, 0, 8], "_isShake": True, "_moveTime": 0.5,
           "_waitTimeBeforeBack": 0.1}]


def stir(things, names, movements, interval=4):
    """Gives the named pieces of furniture random alive movements every `interval` seconds or so."""
    found = set()
    for thing in things:
        if thing.get("name") in names:
            thing.setdefault("components", []).append({"class": "game::EnvironmentObjectController", "fields": {
                "_movementInterval": interval, "_targetScaleMovement": movements}})
            found.add(thing["name"])
    missing = set(names) - found
    if missing:
        raise SystemExit(f"stir: no furniture named {sorted(missing)}")
    return things


def bat_flight():
    """A bat that glides across the top of the screen once the lights go down."""
    return {"template": f"{DECOR}/bat_flight", "name": "BatFlight"}


# Wall tints per theme: frost for Christmas, a pumpkin glow for Halloween.
THEME_TINT = {"default": "#ffffffff", "xmas": "#dce6ffff", "halloween": "#ffd2b0ff"}


def looks(num, walls, floors):
    """The stage's seasonal looks: the walls tinted by theme, and each theme's decor group. `walls` are cells on a
    wall face (wreaths, webs), `floors` cells on the floor (gifts, pumpkins)."""
    wall_name = f"Walls_Stage{num}"
    xmas, halloween = [], []
    for i, (c, r) in enumerate(walls):
        xmas.append(sprite(f"Wreath{i + 1}", "art/stages/decor/wreath.svg", 0.5, cell(c, r), 3))
        halloween.append(sprite(f"Web{i + 1}", "art/stages/cellar/cobweb.svg", 0.55, cell(c, r), 3))
    for i, (c, r) in enumerate(floors):
        xmas.append(sprite(f"Gift{i + 1}", "art/stages/decor/gift.svg", 0.4 if i % 2 == 0 else 0.32, cell(c, r), 2,
                           "#ffffffff" if i % 2 == 0 else "#ff9aaaff", 0 if i % 2 == 0 else 18))
        halloween.append(sprite(f"Pumpkin{i + 1}", "art/stages/decor/pumpkin.svg", 0.45 if i % 2 == 0 else 0.34,
                                cell(c, r), 2))

    def setting(name, theme, group):
        fields = {"_theme": f"Themes/{theme}", "_themeColors": {wall_name: THEME_TINT[theme]}}
        if group:
            fields["_decorGroup"] = f"FlexTheme/{group}"
        return {"name": name, "components": [{"class": "game::FlexThemeSetting", "fields": fields}]}

    return {"name": "FlexTheme", "components": [{"class": "game::FlexTheme", "fields": {
        "_debugTheme": "Themes/default",
        "_wallTile": [{"object": wall_name, "class": "engine::TileMap"}],
        "_settings": [{"object": f"FlexTheme/{n}", "class": "game::FlexThemeSetting"}
                      for n in ("Default", "Xmas", "Halloween")]}}],
        "children": [setting("Default", "default", None), setting("Xmas", "xmas", "XmasDecor"),
                     setting("Halloween", "halloween", "HalloweenDecor"),
                     {"name": "XmasDecor", "active": False, "children": xmas},
                     {"name": "HalloweenDecor", "active": False, "children": halloween}]}


def sprite(name, art, size, at, order, color=None, turn=0):
    fields = {"_sprite": art, "_size": [size, size], "_sortingOrder": order}
    if color:
        fields["_color"] = color
    thing = {"name": name, "position": at, "components": [{"class": "engine::SpriteRenderer", "fields": fields}]}
    if turn:
        thing["rotation"] = [0, 0, turn]
    return thing
