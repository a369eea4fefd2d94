#!/usr/bin/python3
# A stand-in for GVfs's daemon on a private session bus, for the SMB removal test. Its mount
# tracker lists the mounts given as arguments, SERVER,DOMAIN,USER,ok|fail each, hidden as
# "gio mount" makes them; a mount's Unmount succeeds (and the mount goes) or fails as told.
# Every Unmount call is appended to the log file named first.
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

log_path = sys.argv[1]
mounts = {}  # object path -> (server, domain, user, outcome)
for n, text in enumerate(sys.argv[2:], 1):
    server, domain, user, outcome = text.split(',')
    mounts['/org/gtk/vfs/mount/%d' % n] = (server, domain, user, outcome)
node = Gio.DBusNodeInfo.new_for_xml(XML)
loop = GLib.MainLoop()


def bytes0(text):
    return GLib.Variant('ay', text.encode() + b'\0')


def listing(connection):
    out = []
    for path, (server, domain, user, _) in sorted(mounts.items()):
        spec = {'type': bytes0('smb-server'), 'server': bytes0(server),
                'domain': bytes0(domain), 'user': bytes0(user)}
        out.append((connection.get_unique_name(), path, 'Windows shares on ' + server,
                    'smb-server:server=' + server, '', '', '', '', False, b'\0',
                    (b'/\0', spec), b'\0'))
    return GLib.Variant('(a(sossssssbay(aya{sv})ay))', (out,))


def call(connection, sender, path, interface, method, params, invocation):
    if method == 'ListMounts2':
        invocation.return_value(listing(connection))
        return
    with open(log_path, 'a') as log:
        log.write('unmount %s %s\n' % (path, params.unpack()))
    if mounts.get(path, (0, 0, 0, 'fail'))[3] == 'fail':
        invocation.return_dbus_error('org.gtk.GDBus.UnmappedGError.Quark._g_2dio_2derror_2dquark.Code26',
                                     'File system is busy')
        return
    del mounts[path]
    invocation.return_value(None)


def on_bus(connection, name):
    connection.register_object('/org/gtk/vfs/mounttracker', node.interfaces[0], call)
    for path in mounts:
        connection.register_object(path, node.interfaces[1], call)


Gio.bus_own_name(Gio.BusType.SESSION, 'org.gtk.vfs.Daemon', Gio.BusNameOwnerFlags.NONE,
                 on_bus, None, lambda *a: loop.quit())
loop.run()
