#!/usr/bin/python3
# A small org.freedesktop.Notifications service for the notification tests, run on a private bus
# (dbus-run-session). It prints one JSON line per event on stdout: first {"ready": ADDRESS} once it
# owns its name, then {"notify": {...}} per notification and {"close": ID} per take-back. It ends
# when its standard input closes, so a test that dies takes its bus along.
import argparse
import json
import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

INTERFACE = "org.freedesktop.Notifications"


def say(event):
    sys.stdout.write(json.dumps(event) + "\n")
    sys.stdout.flush()


class Notifications(dbus.service.Object):
    def __init__(self, bus, capabilities):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.capabilities = capabilities
        self.last_id = 0

    @dbus.service.method(INTERFACE, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return self.capabilities

    @dbus.service.method(INTERFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
        if replaces_id:
            shown = int(replaces_id)
        else:
            self.last_id += 1
            shown = self.last_id
        say({"notify": {"id": shown, "appName": str(app_name), "replaces": int(replaces_id),
                        "summary": str(summary), "body": str(body)}})
        return shown

    @dbus.service.method(INTERFACE, in_signature="u", out_signature="")
    def CloseNotification(self, shown):
        say({"close": int(shown)})

    @dbus.service.method(INTERFACE, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("lanefall-test", "Lanefall", "1", "1.2")


def main():
    parser = argparse.ArgumentParser()
    # Another name leaves the bus without a notification service.
    parser.add_argument("--name", default=INTERFACE)
    parser.add_argument("--capabilities", default="body")
    args = parser.parse_args()

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    owned = dbus.service.BusName(args.name, bus)
    server = Notifications(bus, [c for c in args.capabilities.split(",") if c])
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR,
                      lambda fd, condition: (loop.quit(), False)[1] if not os.read(fd, 4096) else True)
    say({"ready": os.environ["DBUS_SESSION_BUS_ADDRESS"]})
    loop.run()
    del owned, server


if __name__ == "__main__":
    main()
