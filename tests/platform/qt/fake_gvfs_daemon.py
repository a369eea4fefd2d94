#!/usr/bin/python3
# A stand-in for GVfs's daemon on a private session bus, for the SMB removal tests. Its mount
# tracker lists the mounts given in the mounts file named second, one a line, hidden as
# "gio mount" makes them: SERVER,DOMAIN,USER,OUTCOME for a server login, SERVER,DOMAIN,USER,
# OUTCOME,SHARE for a share (empty fields left out of the mount's keys). The file is read again at each
# listing, so a test can add mounts as a credential step would. A mount's Unmount succeeds
# (and the mount goes), fails, or never answers, as OUTCOME (ok|fail|hang) says. The tracker
# itself never answers while a file named "tracker-hangs" sits beside the log. Every Unmount
# call is appended to the log file named first.
import os
import sys
from gi.repository import Gio, GLib

XML = """<node>
 <interface name='org.gtk.vfs.MountTracker'>
  <method name='ListMounts2'>
   <arg type='b' direction='in'/><arg type='a(sossssssbay(aya{sv})ay)' direction='out'/>
  </method>
 </interface>
 <interface name='org.gtk.vfs.Mount'>
  <method name='Unmount'>
   <arg type='s' direction='in'/><arg type='o' direction='in'/><arg type='u' direction='in'/>
  </method>
 </interface>
</node>"""

log_path, mounts_path = sys.argv[1], sys.argv[2]
hang_path = os.path.join(os.path.dirname(log_path), 'tracker-hangs')
mounts = {}  # object path -> fields
lines_read = 0
unanswered = []  # calls left without a reply are kept, so none is answered for us
node = Gio.DBusNodeInfo.new_for_xml(XML)
loop = GLib.MainLoop()


def bytes0(text):
    return GLib.Variant('ay', text.encode() + b'\0')


def read_new_mounts(connection):
    global lines_read
    with open(mounts_path) as f:
        lines = [line.strip() for line in f if line.strip()]
    for text in lines[lines_read:]:
        lines_read += 1
        path = '/org/gtk/vfs/mount/%d' % lines_read
        mounts[path] = (text.split(',') + [''])[:5]
        connection.register_object(path, node.interfaces[1], call)


def listing(connection):
    out = []
    for path, (server, domain, user, _, share) in sorted(mounts.items()):
        spec = {'type': bytes0('smb-share' if share else 'smb-server'), 'server': bytes0(server)}
        for key, value in (('domain', domain), ('user', user), ('share', share)):
            if value:
                spec[key] = bytes0(value)
        out.append((connection.get_unique_name(), path, 'Windows shares on ' + server,
                    'smb-server:server=' + server, '', '', '', '', bool(share), b'\0',
                    (b'/\0', spec), b'\0'))
    return GLib.Variant('(a(sossssssbay(aya{sv})ay))', (out,))


def call(connection, sender, path, interface, method, params, invocation):
    if method == 'ListMounts2':
        if os.path.exists(hang_path):
            unanswered.append(invocation)
            return
        read_new_mounts(connection)
        invocation.return_value(listing(connection))
        return
    with open(log_path, 'a') as log:
        log.write('unmount %s %s\n' % (path, params.unpack()))
    outcome = mounts.get(path, ('', '', '', 'fail', ''))[3]
    if outcome == 'hang':
        unanswered.append(invocation)
        return
    if outcome == 'fail':
        invocation.return_dbus_error('org.gtk.GDBus.UnmappedGError.Quark._g_2dio_2derror_2dquark.Code26',
                                     'File system is busy')
        return
    del mounts[path]
    invocation.return_value(None)


def on_bus(connection, name):
    connection.register_object('/org/gtk/vfs/mounttracker', node.interfaces[0], call)
    read_new_mounts(connection)


Gio.bus_own_name(Gio.BusType.SESSION, 'org.gtk.vfs.Daemon', Gio.BusNameOwnerFlags.NONE,
                 on_bus, None, lambda *a: loop.quit())
loop.run()
