"""Keyframe helpers for the figures' animations (the JSON layout the skeleton loader reads)."""

EASE = [0.42, 0, 0.58, 1]


class Anim:
    def __init__(self, duration):
        self.data = {"duration": duration, "bones": {}, "slots": {}}
        self.duration = duration

    def _bone(self, bone, kind, keys):
        self.data["bones"].setdefault(bone, {})[kind] = keys
        return self

    @staticmethod
    def _curve(key, i, n, curve):
        if i < n - 1 and curve is not None:
            key["curve"] = curve
        return key

    def rot(self, bone, pts, curve=EASE):
        """pts: [(time, degrees)]; one pair holds the angle for the whole animation."""
        return self._bone(bone, "rotate", [self._curve({"time": t, "angle": a}, i, len(pts), curve)
                                          for i, (t, a) in enumerate(pts)])

    def move(self, bone, pts, curve=EASE):
        return self._bone(bone, "translate", [self._curve({"time": t, "x": x, "y": y}, i, len(pts), curve)
                                             for i, (t, x, y) in enumerate(pts)])

    def scale(self, bone, pts, curve=EASE):
        return self._bone(bone, "scale", [self._curve({"time": t, "x": x, "y": y}, i, len(pts), curve)
                                         for i, (t, x, y) in enumerate(pts)])

    def show(self, slot, pts):
        """pts: [(time, attachment name or "")]."""
        self.data["slots"].setdefault(slot, {})["attachment"] = [{"time": t, "name": n} for t, n in pts]
        return self

    def tint(self, slot, pts, curve=EASE):
        self.data["slots"].setdefault(slot, {})["color"] = [self._curve({"time": t, "color": c}, i, len(pts), curve)
                                                            for i, (t, c) in enumerate(pts)]
        return self

    def event(self, time, name, text=None):
        e = {"time": time, "name": name}
        if text:
            e["string"] = text
        self.data.setdefault("events", []).append(e)
        return self

    # Shapes of motion -------------------------------------------------------------------------------------------

    def cycle_rot(self, bone, a, b, offset=0.0):
        """a at the start and end, b halfway: a loop that closes on itself."""
        d = self.duration
        if offset == 0.0:
            return self.rot(bone, [(0, a), (d / 2, b), (d, a)])
        return self.rot(bone, [(0, a), (d / 2, b), (d, a)])

    def cycle_move(self, bone, a, b):
        d = self.duration
        return self.move(bone, [(0, *a), (d / 2, *b), (d, *a)])

    def cycle_scale(self, bone, a, b):
        d = self.duration
        return self.scale(bone, [(0, *a), (d / 2, *b), (d, *a)])

    def bounce(self, bone, height, steps=2, base=(0.0, 0.0)):
        """Up and down `steps` times per loop (a stride's bounce)."""
        d, keys = self.duration, []
        for i in range(steps):
            t0 = d * i / steps
            keys += [(t0, base[0], base[1]), (t0 + d / steps / 2, base[0], base[1] + height)]
        keys.append((d, base[0], base[1]))
        return self.move(bone, keys)

    def shake_move(self, bone, amp, step=0.05, base=(0.0, 0.0), axis="x"):
        keys, t, s = [], 0.0, 1
        while t <= self.duration + 1e-6:
            dx, dy = (amp * s, 0) if axis == "x" else (0, amp * s)
            keys.append((round(t, 3), base[0] + dx, base[1] + dy))
            t += step
            s = -s
        return self.move(bone, keys, curve=None)

    def shake_rot(self, bone, amp, step=0.05, base=0.0):
        keys, t, s = [], 0.0, 1
        while t <= self.duration + 1e-6:
            keys.append((round(t, 3), base + amp * s))
            t += step
            s = -s
        return self.rot(bone, keys, curve=None)

    def blink(self, lids, at, closed=1.0, open_=0.1, shown_open=False, rest=None):
        """Lids drop and lift at `at` seconds. `shown_open` keeps the lids drawn between blinks (narrowed eyes at
        `rest` scale); otherwise they are hidden between blinks."""
        rest = open_ if rest is None else rest
        for lid in lids:
            keys = [(0, 1, rest)]
            shows = [(0, "lid" if shown_open else "")]
            for t in at:
                keys += [(t, 1, rest), (t + 0.06, 1, closed), (t + 0.14, 1, rest)]
                if not shown_open:
                    shows += [(t, "lid"), (t + 0.16, "")]
            self.scale(lid, keys, curve=None)
            self.show(lid, shows)
        return self
