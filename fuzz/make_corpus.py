#!/usr/bin/env python3
"""Writes the seed inputs of fuzz/corpus/ from the shipped assets: run from the repository, python3 fuzz/make_corpus.py."""
import json
import os
import struct
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
assets = os.path.join(root, "assets")
corpus = os.path.join(root, "fuzz", "corpus")


def put(target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode())


def load(*parts):
    with open(os.path.join(assets, *parts), encoding="utf-8") as file:
        return json.load(file)


remote = load("remote", "default.json")
texts = {key: value if isinstance(value, str) else json.dumps(value, separators=(",", ":"))
         for key, value in remote.items()}
ads = {entry["_remotePath"]: entry["_value"] for entry in load("resources", "ads", "AdsConfig.json")["_entries"]
       if entry.get("_remotePath")}
features = {entry["_remotePath"]: entry["_value"] for entry in load("resources", "Update_0102xx.json")["_entries"]
            if entry.get("_remotePath")}
texts.update({key: value for key, value in ads.items() if value})
texts.update({key: value for key, value in features.items() if value})
texts["enemy_config"] = json.dumps({"1": {"_enemyType": "hide_1", "_attributes": {"Angry_SpeedMul": 1.5}},
                                    "4": {"_attributes": {"Prepare_Time": 3}}}, separators=(",", ":"))
# Each network's ad-unit lists as the remote value carries them: per format, the ids tried in turn.
units = {}
for entry in load("resources", "ads", "AdmobNetworkSetting.json")["_adsFormatIDs"]:
    units.setdefault(entry["AdFormat"], []).extend([entry["AndroidAdID"], entry["AndroidAdID"] + "-2"])
texts["ads_unit_data"] = json.dumps({"Enable": True, "AdsUnitIds": units}, separators=(",", ":"))

# Preferences as the game writes them: sorted keys, two-space indent.
prefs = {"Bgm": 1, "Haptic": 0, "OPEN_COUNT": 3, "Sfx": 1, "volume": 0.75,
         "USER_DATA": json.dumps({"stageId": 2, "newGame": 0, "group": "default", "versionCode": 1})}
put("prefs", "game", json.dumps(prefs, indent=2, sort_keys=True) + "\n")
put("prefs", "empty", "{}\n")

profile = {"stageId": 4, "newGame": 1, "group": "default", "versionCode": 1,
           "ownItems": {"skin_index": 2, "x_xmas": 1},
           "stageSaves": {"3": {"tryAttemp": 2, "revive": 1, "skip": 0, "extras": {"XmasChar": "m"}}}}
put("profile", "progress", json.dumps(profile, indent=2))
put("profile", "new", json.dumps({"stageId": 1, "newGame": 0, "group": "default", "versionCode": 1,
                                  "ownItems": {}, "stageSaves": {}}))

cache = {"configData": {key: {"Key": key, "Data": value} for key, value in texts.items()}}
put("remote_cache", "fetched", json.dumps(cache, separators=(",", ":")))

for key, value in sorted(texts.items()):
    put("remote_values", key, key + "\n" + value)

for name in sorted(os.listdir(os.path.join(assets, "resources", "Stage_default"))):
    with open(os.path.join(assets, "resources", "Stage_default", name), "rb") as file:
        put("stage_data", os.path.splitext(name)[0], file.read())


def texture(fmt, width, height, pixel):
    data = struct.pack("<iii", fmt, width, height)
    for y in range(height):
        for x in range(width):
            data += pixel(x, y)
    return data


put("raw_texture", "float_2x2", texture(1, 2, 2, lambda x, y: struct.pack("<ffff", 1.0, x * 0.5, y * 0.25, 0.125)))
put("raw_texture", "ushort_3x1", texture(2, 3, 1, lambda x, y: struct.pack("<HHHH", 65535, x * 20000, 7, 0)))
sys.exit(0)
