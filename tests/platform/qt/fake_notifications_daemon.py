#!/usr/bin/python3
# A stand-in for the desktop's notification service on a private session bus. Every Notify call
# is appended to the log file named first, as "app<TAB>summary<TAB>body", and answered with a
# new id; while a file named "hang" sits beside the log, calls are logged and never answered.
import os
import sys
from gi.repository import Gio, GLib

XML = """<node>
 <interface name='org.freedesktop.Notifications'>
  <method name='Notify'>
   <arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>
   <arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>
   <arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/>
  </method>
 </interface>
</node>"""

log_path = sys.argv[1]
hang_path = os.path.join(os.path.dirname(log_path), 'hang')
node = Gio.DBusNodeInfo.new_for_xml(XML)
loop = GLib.MainLoop()
unanswered = []
last_id = 0


def call(connection, sender, path, interface, method, params, invocation):
    global last_id
    app, _, _, summary, body, _, _, _ = params.unpack()
    with open(log_path, 'a') as log:
        log.write('%s\t%s\t%s\n' % (app, summary, body))
    if os.path.exists(hang_path):
        unanswered.append(invocation)
        return
    last_id += 1
    invocation.return_value(GLib.Variant('(u)', (last_id,)))


def on_bus(connection, name):
    connection.register_object('/org/freedesktop/Notifications', node.interfaces[0], call)


Gio.bus_own_name(Gio.BusType.SESSION, 'org.freedesktop.Notifications', Gio.BusNameOwnerFlags.NONE,
                 on_bus, None, lambda *a: loop.quit())
loop.run()
