#!/usr/bin/python3
# Test-only handler for ftp, sftp and smb locations, run by xdg-open. Opens the location as a
# GIO file manager does (list it; mount it first when it is not mounted), then opens each
# share it lists (activates the entry, a location already mounted counting as opened, and
# lists it), and appends what happened to LOG. Nobody sits at the screen: a password request
# is logged and refused; an offer of anonymous login is taken, as a user at an anonymous FTP
# server would.
# Usage: open_location.py LOG URL
import sys
from gi.repository import Gio, GLib

log_path, url = sys.argv[1], sys.argv[2]
log = open(log_path, "a", buffering=1)
loop = GLib.MainLoop()


def note(text):
    log.write(text.replace("\n", " ") + "\n")


def mount_operation():
    op = Gio.MountOperation()

    def ask_password(op, message, user, domain, flags):
        if flags & Gio.AskPasswordFlags.ANONYMOUS_SUPPORTED:
            note("anonymous login offered and taken: " + message)
            op.set_anonymous(True)
            op.reply(Gio.MountOperationResult.HANDLED)
        else:
            note("PASSWORD REQUEST: %s (user %r, domain %r)" % (message, user, domain))
            op.reply(Gio.MountOperationResult.ABORTED)

    op.connect("ask-password", ask_password)
    return op


def mount(location):
    result = {}

    def done(source, res):
        try:
            source.mount_enclosing_volume_finish(res)
        except GLib.Error as e:
            result["error"] = e.message
        loop.quit()

    location.mount_enclosing_volume(Gio.MountMountFlags.NONE, mount_operation(), None, done)
    loop.run()
    return result.get("error")


def listing(location):
    return [info.get_name() for info in location.enumerate_children("standard::name", 0, None)]


def shares(location):
    attributes = "standard::name,standard::type,standard::target-uri"
    return [(info.get_name(), info.get_attribute_string("standard::target-uri"))
            for info in location.enumerate_children(attributes, 0, None)
            if info.get_file_type() == Gio.FileType.MOUNTABLE]


def activate(entry):
    result = {}

    def done(source, res):
        try:
            source.mount_mountable_finish(res)
        except GLib.Error as e:
            if not e.matches(Gio.io_error_quark(), Gio.IOErrorEnum.ALREADY_MOUNTED):
                result["error"] = e.message
        loop.quit()

    entry.mount_mountable(Gio.MountMountFlags.NONE, mount_operation(), None, done)
    loop.run()
    return result.get("error")


note("open " + url)
location = Gio.File.new_for_uri(url)
try:
    names = listing(location)
except GLib.Error as e:
    if not e.matches(Gio.io_error_quark(), Gio.IOErrorEnum.NOT_MOUNTED):
        note("failed: " + e.message)
        sys.exit(1)
    note("not mounted: mounting")
    error = mount(location)
    if error:
        note("failed: " + error)
        sys.exit(1)
    names = listing(location)
for name in names:
    note("entry " + name)
note("listed %d entries" % len(names))
for name, target in shares(location):
    error = activate(location.get_child(name))
    if error:
        note("share %s failed: %s" % (name, error))
        continue
    try:
        inside = listing(Gio.File.new_for_uri(target))
    except GLib.Error as e:
        note("share %s failed: %s" % (name, e.message))
        continue
    note("share %s opened at %s: %s" % (name, target, " ".join(sorted(inside))))
