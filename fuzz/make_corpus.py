#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from the real formats: request bodies
encoded as the client encodes them, the shipped game configurations, packaged templates and scenes,
localData.dat files enciphered as the game writes them, server answers and room packets. Run from the
repository root; files are named after their content's digest, so a rerun only adds what changed."""
import base64
import hashlib
import json
import os
import pathlib
import sys

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

root = pathlib.Path(__file__).resolve().parent.parent
corpus = root / "fuzz" / "corpus"


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def write(target, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


def settings():
    return json.loads((root / "resources/Data/Settings.json").read_text())


# --- the API server's request bodies: compact JSON, Base64, rotated by the deployed counts
def envelope(text, tail, head):
    b = base64.b64encode(text.encode("utf-8")).decode("ascii")
    return b[len(b) - tail:] + b[head:len(b) - tail] + b[:head]


TOKEN = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl"
PAYLOADS = {
    "GetGameConfig": None,
    "SignIn": {"email": "ann@example.com", "password": "secret1"},
    "SignUp": {"email": "ann@example.com", "username": "Ann", "password": "secret1"},
    "SignOut": {"token": TOKEN},
    "GetUserData": {"token": TOKEN},
    "SetUserData": {"token": TOKEN, "skills": "[1,2]", "avatar": 3, "pushNotificationUserId": None,
                    "notificationsEnabled": True, "tutorialStatus": "[{\"id\":1,\"passed\":true}]"},
    "GetLeaderboard": {"token": TOKEN},
    "VerifyToken": {"token": TOKEN},
    "RegisterMatch": {"token": TOKEN, "type": "Training", "status": "Registered", "players": ["1"]},
    "UpdateMatch": {"token": TOKEN, "matchId": "42", "status": "Ended", "playerWon": True},
    "RegisterEvent": {"token": TOKEN, "type": "Gameplay", "actionType": "Spawn", "additionalData": "{}"},
    "BuySkill": {"token": TOKEN, "skillId": 2},
    "SpinWheel": {"token": TOKEN, "watchedAd": False},
    "GetMatchRewards": {"token": TOKEN, "matchId": "42"},
    "GetMessages": {"token": TOKEN},
    "SendMessage": {"token": TOKEN, "message": "hello", "targetType": "Global", "target": None},
    "SetOnlineStatus": {"token": TOKEN, "online": True},
    "ResetPassword": {"email": "ann@example.com"},
    "UpdateLeaderboardValue": None,
}


def api_envelope():
    s = settings()
    tail, head = int(s["requestRotationTail"]), int(s["requestRotationHead"])
    for api, data in PAYLOADS.items():
        write("api_envelope", envelope(compact({"api": api, "data": data}), tail, head))
    # Letter case, a missing payload, a number where text belongs, an unknown call.
    for text in ['{"API":"SignIn","Data":{"EMAIL":"a@b.cd","Password":"x"}}', '{"api":"BuySkill"}',
                 '{"api":"BuySkill","data":{"token":"t","skillId":4294967296}}', '{"api":"Nope","data":{}}',
                 '{"api":7}', '[]']:
        write("api_envelope", envelope(text, tail, head))


# --- game configurations as the server sends them
def game_config():
    for path in [root / "server/config/game.json", *sorted((root / "game/tests/data").glob("*_game_config.json"))]:
        write("game_config", compact(json.loads(path.read_text())))


# --- templates and scenes as packaged (the small ones: the fuzzer grows them)
def template():
    folders = [root / "resources/Prefabs", root / "resources/Scenes", root / "engine/tests/resources"]
    for folder in folders:
        for path in sorted(folder.rglob("*.json")):
            text = path.read_text()
            # As written: some of the engine's test files are broken on purpose.
            if len(text) <= 4096 and path.name != "BuildSettings.json":
                write("template", text)


# --- localData.dat: AES-128-CBC, PKCS#7, zero IV, key PBKDF2-HMAC-SHA1 (1000 rounds, zero salt)
def encipher(text, key_text):
    key = hashlib.pbkdf2_hmac("sha1", key_text.encode("utf-8"), bytes(16), 1000, 16)
    padder = padding.PKCS7(128).padder()
    plain = padder.update(text.encode("utf-8")) + padder.finalize()
    enc = Cipher(algorithms.AES(key), modes.CBC(bytes(16))).encryptor()
    return base64.b64encode(enc.update(plain) + enc.finalize()).decode("ascii")


def local_data():
    key = settings()["localDataKey"]
    records = [
        {"email": None, "password": None, "id": None, "token": None, "tokenExpireDate": 0.0, "isLoggedIn": False,
         "isFirstAppStart": True, "musicVolume": 0.5, "soundVolume": 0.35, "vibration": True,
         "pushNotifications": False, "pushNotificationUserId": None, "tutorialStatus": None, "appRated": False},
        {"email": "ann@example.com", "password": "secret1", "id": "17", "token": TOKEN,
         "tokenExpireDate": 1798675200.0, "isLoggedIn": True, "isFirstAppStart": False, "musicVolume": 0.25,
         "soundVolume": 1.0, "vibration": False, "pushNotifications": True, "pushNotificationUserId": "device-1",
         "tutorialStatus": [{"id": 1, "passed": True}, {"id": 2, "passed": False}], "appRated": True},
    ]
    for record in records:
        write("local_data", encipher(compact(record), key))
        write("local_data", compact(record))


# --- answers: the call's position in the call table, the HTTP status choice (0 is 200, 2 is 503), the body
CALL_NUMBERS = {"GetGameConfig": 0, "SignIn": 1, "SignUp": 2, "SignOut": 3, "GetUserData": 4, "SetUserData": 5,
                "GetLeaderboard": 6, "VerifyToken": 8, "RegisterMatch": 9, "UpdateMatch": 10, "BuySkill": 13,
                "SpinWheel": 14, "GetMatchRewards": 15, "GetMessages": 16, "SendMessage": 17, "SetOnlineStatus": 18}
MESSAGE = {"Id": 5, "SenderName": "Ann", "SenderAvatar": 2, "Sender": 17, "Message": "hi", "Target": 0,
           "TargetType": "Global", "CreateDate": 1766534400}


def api_answer():
    config = compact(json.loads((root / "game/tests/data/small_game_config.json").read_text()))
    user = {"Email": "ann@example.com", "Username": "Ann", "Confirmed": 1, "Rank": 3, "Avatar": 2, "Coins": 500,
            "Gems": 5, "FreeSpinWheelAmount": 1, "LastAdSpinWheelDate": 0, "NotificationsEnabled": 1,
            "Skills": "[1]", "AvailableSkills": "[1,2]", "Missions": "[]", "Achievements": "[]", "TutorialStatus": "[]"}
    answers = {
        "GetGameConfig": config, "SignIn": TOKEN, "SignUp": TOKEN, "SignOut": "signed out", "GetUserData": user,
        "SetUserData": "saved", "GetLeaderboard": [{"Value": 120, "Avatar": 1, "PlayerName": "Ann"}],
        "VerifyToken": True, "RegisterMatch": {"MatchId": "42"}, "UpdateMatch": "updated", "BuySkill": "bought",
        "SpinWheel": {"Index": 3}, "GetMatchRewards": {"rewards": {"winner": 100, "loser": 20}},
        "GetMessages": {"Global": [MESSAGE], "Direct": [], "System": []}, "SendMessage": {"messageData": MESSAGE},
        "SetOnlineStatus": None,
    }
    for api, data in answers.items():
        number = CALL_NUMBERS[api]
        write("api_answer", bytes([number, 0]) + compact({"status": True, "data": data}).encode())
    write("api_answer", bytes([1, 0]) + b'{"status":false,"data":"wrong e-mail or password"}')
    write("api_answer", bytes([4, 2]) + b'{"status":false,"data":"server error"}')
    write("api_answer", bytes([4, 0]) + b'{"Status":true,"DATA":{"Coins":"many"}}')
    write("api_answer", bytes([8, 0]) + b"not json")


# --- room traffic: the first byte picks the reader (see fuzz_socketio.cpp)
def socketio():
    write("socketio", b"\x00" + compact({"sid": "lv_VI97HAXpY6yYWAAAC", "upgrades": ["websocket"],
                                          "pingInterval": 25000, "pingTimeout": 20000, "maxPayload": 1000000}).encode())
    rooms = compact([{"id": 1, "type": "Pvp", "connected": 1, "maxConnections": 2, "isStarted": False}])
    events = ["42" + compact(["FindRooms", rooms]), "42" + compact(["JoinedRoom", compact({"id": 1, "type": "Pvp"})]),
              "4213" + compact(["GameplayEvent", compact({"type": "SyncData", "dataType": "CreateUnit"}), "{}"]),
              "43" + "13" + compact(["ok"]), "40" + compact({"sid": "x"}), "41", "44" + compact({"message": "no"}),
              "451-" + compact(["upload", {"_placeholder": True, "num": 0}]), "42/rooms,7" + compact(["ping"])]
    write("socketio", b"\x01" + "\x1e".join(["2", "3"] + events).encode())
    for packet in events:
        write("socketio", b"\x02" + packet[1:].encode())
    records = [
        {"roomId": 1, "id": 2, "token": "seat-token", "graceSeconds": 30},
        [{"id": 1, "type": "Pvp", "connected": 1, "maxConnections": 2, "isStarted": False}],
        {"type": "SyncData", "dataType": "CreateUnit"},
        {"playerId": "17", "characterConfig": 2, "direction": "Top", "unitId": 9},
        {"unitId": 9, "position": {"x": "1.25", "y": "0", "z": "-3.5"}, "waypointId": 2},
        {"attackerId": 9, "attackedId": 4, "modificator": 1.5},
        {"id": 2, "isMaster": True, "config": {}, "roomId": 1},
    ]
    for record in records:
        write("socketio", b"\x03" + compact(record).encode())
        write("socketio", b"\x04" + compact(record).encode())
    write("socketio", b"\x03SyncData")
    write("socketio", b"\x05" + encipher_room(compact({"unitId": 9})).encode())


def encipher_room(text):
    # The room payload cipher of fuzz_socketio.cpp's key and vector: AES-256-CBC, PKCS#7, Base64.
    key, iv = b"0123456789abcdef0123456789abcdef", b"fedcba9876543210"
    padder = padding.PKCS7(128).padder()
    plain = padder.update(text.encode("utf-8")) + padder.finalize()
    enc = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    return base64.b64encode(enc.update(plain) + enc.finalize()).decode("ascii")


# --- dictionaries: the member names (and, for templates, component types) of the real documents
def keys_of(value, out):
    if isinstance(value, dict):
        for k, v in value.items():
            out.add(k)
            keys_of(v, out)
    elif isinstance(value, list):
        for v in value:
            keys_of(v, out)
    return out


def write_dict(target, words):
    lines = ["# Written by fuzz/make_corpus.py from the real documents."]
    lines += [json.dumps(json.dumps(w)) for w in sorted(words)]
    (root / "fuzz" / f"{target}.dict").write_text("\n".join(lines) + "\n")


def dictionaries():
    config = set()
    for path in [root / "server/config/game.json", *sorted((root / "game/tests/data").glob("*_game_config.json"))]:
        keys_of(json.loads(path.read_text()), config)
    write_dict("game_config", config)
    names = set()
    for path in sorted((root / "resources").rglob("*.json")):
        try:
            document = json.loads(path.read_text())
        except ValueError:
            continue
        keys_of(document, names)
        stack = [document]
        while stack:
            node = stack.pop()
            if isinstance(node, dict):
                if isinstance(node.get("type"), str):
                    names.add(node["type"])
                stack.extend(node.values())
            elif isinstance(node, list):
                stack.extend(node)
    write_dict("template", {n for n in names if len(n) <= 40})


if __name__ == "__main__":
    os.chdir(root)
    targets = {f.__name__: f for f in [api_envelope, game_config, template, local_data, api_answer, socketio, dictionaries]}
    for name in sys.argv[1:] or targets:
        targets[name]()
