#!/usr/bin/python3
# Every mount GVfs holds on the session bus, hidden ones too (gio mount -l shows only the
# visible ones), as the mount tracker has it: one line each, "visible|hidden" and the mount
# spec's fields in order of their names ("hidden domain=dev1 server=dev1 type=smb-server
# user=Qel"). Nothing printed: none.
import dbus

tracker = dbus.SessionBus().get_object("org.gtk.vfs.Daemon", "/org/gtk/vfs/mounttracker")
for m in tracker.ListMounts2(False, dbus_interface="org.gtk.vfs.MountTracker"):
    spec = {str(k): bytes(v).rstrip(b"\0").decode() for k, v in m[10][1].items()}
    print(" ".join(["visible" if m[8] else "hidden"] + ["%s=%s" % kv for kv in sorted(spec.items())]))
