#!/usr/bin/python3
# Every mount GVfs holds on the session bus, hidden ones too (gio mount -l shows only the
# visible ones): one line each, "STABLE-NAME DISPLAY-NAME visible|hidden". Nothing printed: none.
import dbus

tracker = dbus.SessionBus().get_object("org.gtk.vfs.Daemon", "/org/gtk/vfs/mounttracker")
for m in tracker.ListMounts2(False, dbus_interface="org.gtk.vfs.MountTracker"):
    print("%s %s %s" % (m[3], m[2], "visible" if m[8] else "hidden"))
