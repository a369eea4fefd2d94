"""Hostile board messages, made from one real message of a relay.

Usage: hostile_payloads.py TOPIC PAYLOAD DIR
Writes DIR/NN-what.topic and DIR/NN-what.payload for each. Every one names site lab1 and is
published under tarnlight/lab1/, as a writer allowed there could; each is spoiled in one way.
The last, the real record moved to lab1 under the host name lab1-control, is well formed: the
control that must be listed.
"""
import json
import os
import sys

topic, payload, out = sys.argv[1], sys.argv[2], sys.argv[3]
key = topic.rsplit("/", 1)[1]
real = json.loads(payload)
lab1_topic = "tarnlight/lab1/" + key


def spoiled(host, **changes):
    record = dict(real, site="lab1", hostName=host)
    for name, value in changes.items():
        if value is None:
            record.pop(name, None)
        else:
            record[name] = value
    return json.dumps(record)


cases = [
    ("not-json", lab1_topic, "this is not a record"),
    ("address-a-number", lab1_topic, spoiled("evil-number", address=3232238091)),
    ("host-name-a-list", lab1_topic, json.dumps(dict(real, site="lab1", hostName=["evil"]))),
    ("oversized", lab1_topic, spoiled("evil-oversized", deviceName="x" * 5000)),
    ("field-too-long", lab1_topic, spoiled("evil-" + "x" * 200)),
    ("bad-host-name", lab1_topic, spoiled("evil host;reboot")),
    ("address-zero", lab1_topic, spoiled("evil-zero", address="0.0.0.0")),
    ("site-not-the-topics", lab1_topic, spoiled("evil-site", site="lab2")),
    ("key-not-the-records", "tarnlight/lab1/02-00-00-00-00-99", spoiled("evil-key")),
    ("mac-missing", lab1_topic, spoiled("evil-no-mac", mac=None)),
    ("control", lab1_topic, spoiled("lab1-control")),
]
os.makedirs(out, exist_ok=True)
for n, (what, where, body) in enumerate(cases):
    base = os.path.join(out, "%02d-%s" % (n, what))
    with open(base + ".topic", "w") as f:
        f.write(where)
    with open(base + ".payload", "w") as f:
        f.write(body)
