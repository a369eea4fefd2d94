#!/usr/bin/env bash
# Real servers for the real-server tests, and a desktop for the program to run in.
# Usage (as root): servers.sh BUILD_DIR SCENARIO.sh
#
# Runs itself again inside private mount, network and PID namespaces, so the servers, the
# program's port 4242 and the X display are seen by nothing outside, what they write outside
# the work folder stays inside (private /run, /tmp, /var/log, ...), and every process ends
# with the run. On the board's address 127.0.0.5 of a private loopback (host name dev1 in a
# private /etc/hosts) it starts sshd (:22), inetd with telnetd (:23), vsftpd (:21), smbd (:445)
# and xrdp (:3389); then Xvfb, a private session bus with gvfsd, and the scenario, which
# sources program_driver.sh. Exit code: the scenario's; 77 where the namespaces cannot be made.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../support/private_namespaces.sh"
tarnlight_private_namespaces "the real servers" tarnlight-servers "$0" "$@"

build=$(cd "$1" && pwd)
scenario=$(realpath "$2")
A=127.0.0.5
W=$TARNLIGHT_NAMESPACES_WORK
chmod 755 "$W"   # sshd reads authorized_keys as Qel
mkdir -p "$W"/{log,bin,ssh,ftp,qel,home/.ssh,data/applications,xterm}
mkdir -p "$W"/smb/{private,state,cache,pub} /run/samba/{lock,run,ncalrpc}
ip link set lo up
ip addr add $A/8 dev lo   # smbd binds only to an address an interface holds

cp /etc/hosts "$W/hosts"; echo "$A dev1" >> "$W/hosts"; mount --bind "$W/hosts" /etc/hosts
# Users of this namespace only: Qel (the target user), ftpanon (anonymous FTP). Root's home
# becomes the test HOME, because ssh reads ~/.ssh from the passwd entry, not from $HOME.
for f in passwd group shadow; do cp /etc/$f "$W/$f"; done
sed -i "s|^root:x:0:0:root:[^:]*:|root:x:0:0:root:$W/home:|" "$W/passwd"
echo "Qel:x:4242:4242:Qel:$W/qel:/bin/bash" >> "$W/passwd"
echo "ftpanon:x:4243:4243::$W/ftp:/usr/sbin/nologin" >> "$W/passwd"
printf 'Qel:x:4242:\nftpanon:x:4243:\n' >> "$W/group"
echo 'Qel:*:19000::::::' >> "$W/shadow"   # no password, not locked: sshd refuses '!'
for f in passwd group shadow; do mount --bind "$W/$f" /etc/$f; done
chown Qel:Qel "$W/qel"

# SSH and SFTP: the client's key is authorised for Qel, the host key known for the address.
ssh-keygen -q -t ed25519 -N '' -f "$W/ssh/host_key"
ssh-keygen -q -t ed25519 -N '' -C servers -f "$W/home/.ssh/id_ed25519"
cp "$W/home/.ssh/id_ed25519.pub" "$W/ssh/authorized_keys"
echo "$A $(cut -d' ' -f1,2 "$W/ssh/host_key.pub")" > "$W/home/.ssh/known_hosts"
cat > "$W/ssh/sshd_config" <<CONF
ListenAddress $A:22
HostKey $W/ssh/host_key
PidFile none
UsePAM no
StrictModes no
AuthorizedKeysFile $W/ssh/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
LogLevel VERBOSE
Subsystem sftp /usr/lib/openssh/sftp-server
CONF
/usr/sbin/sshd -D -f "$W/ssh/sshd_config" -E "$W/log/sshd.log" &

# Telnet: inetd in the foreground starts telnetd (and login) per connection.
echo "$A:telnet stream tcp nowait root /usr/sbin/telnetd telnetd" > "$W/inetd.conf"
inetutils-inetd -d --pidfile="$W/inetd.pid" "$W/inetd.conf" >"$W/log/inetd.log" 2>&1 &

# FTP: anonymous and read-only, one file to list.
echo hello > "$W/ftp/readme.txt"
cat > "$W/vsftpd.conf" <<CONF
listen=YES
listen_address=$A
background=NO
anonymous_enable=YES
local_enable=NO
write_enable=NO
anon_root=$W/ftp
ftp_username=ftpanon
secure_chroot_dir=/run/vsftpd/empty
vsftpd_log_file=$W/log/vsftpd.log
log_ftp_protocol=YES
xferlog_enable=YES
CONF
vsftpd "$W/vsftpd.conf" >"$W/log/vsftpd.out" 2>&1 &

# SMB: one share, pub, for Qel with the password sekret. The clients (GVfs, smbstatus) read the
# machine's smb.conf, but every folder it names is private here (tarnlight_private_folders):
# their name cache cannot map dev1 to another address, and their logs stay here. The server's
# sockets and locks go under /run, whose paths stay short.
echo hello > "$W/smb/pub/readme.txt"; chmod 777 "$W/smb/pub"
cat > "$W/smb.conf" <<CONF
[global]
  server role = standalone server
  interfaces = $A
  bind interfaces only = yes
  disable netbios = yes
  smb ports = 445
  map to guest = never
  passdb backend = tdbsam:$W/smb/private/passdb.tdb
  private dir = $W/smb/private
  lock directory = /run/samba/lock
  state directory = $W/smb/state
  cache directory = $W/smb/cache
  pid directory = /run/samba/run
  ncalrpc dir = /run/samba/ncalrpc
  log file = $W/log/smbd.log.%m
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
[pub]
  path = $W/smb/pub
  read only = no
  valid users = Qel
CONF
printf 'sekret\nsekret\n' | smbpasswd -c "$W/smb.conf" -s -a Qel >/dev/null
smbd -F -s "$W/smb.conf" </dev/null >"$W/log/smbd.out" 2>&1 &

# RDP: xrdp with its own login screen and a self-signed certificate for dev1.
openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj /CN=dev1 -addext subjectAltName=DNS:dev1 \
    -keyout "$W/rdp.key" -out "$W/rdp.crt" 2>/dev/null
# LogLevel DEBUG names the domain and user that the client supplied.
sed -e "s|^port=3389|port=tcp://$A:3389|" -e "s|^certificate=.*|certificate=$W/rdp.crt|" \
    -e "s|^key_file=.*|key_file=$W/rdp.key|" -e "s|^LogFile=.*|LogFile=$W/log/xrdp.log|" \
    -e "s|^LogLevel=.*|LogLevel=DEBUG|" -e "s|^EnableSyslog=.*|EnableSyslog=false|" \
    /etc/xrdp/xrdp.ini > "$W/xrdp.ini"
xrdp --nodaemon --config "$W/xrdp.ini" </dev/null >"$W/log/xrdp.out" 2>&1 &

# Waits for the listening sockets without connecting: a test connection would start telnetd
# and leave lines in the logs that the scenarios look for.
listening() { ss -Hltn "src $A and sport = :$1" | grep -q .; }
for port in 22 23 21 445 3389; do
    for _ in $(seq 100); do listening $port && break; sleep 0.1; done
    listening $port || { echo "FAIL: no server on $A:$port"; cat "$W"/log/*.out; exit 1; }
done

# The user's side: the test HOME and XDG folders (tarnlight_private_folders), xdg-open in its
# generic mode with a handler of our own for ftp, sftp and smb locations, and xterm logging
# what it shows.
export XDG_CURRENT_DESKTOP=X-Generic GIO_USE_VOLUME_MONITOR=unix
unset DE BROWSER TERMINAL KDE_FULL_SESSION KDE_SESSION_VERSION GNOME_DESKTOP_SESSION_ID \
      MATE_DESKTOP_SESSION_ID DESKTOP_SESSION WAYLAND_DISPLAY QT_QPA_PLATFORM
cp "$here/open_location.py" "$here/gvfs_mounts.py" "$W/bin/"
printf '[Desktop Entry]\nType=Application\nName=Test location opener\nExec=/usr/bin/python3 %s %s %%u\nMimeType=x-scheme-handler/ftp;x-scheme-handler/sftp;x-scheme-handler/smb;\nNoDisplay=true\n' \
    "$W/bin/open_location.py" "$W/log/opened.log" > "$W/data/applications/test-open-location.desktop"
printf '[Default Applications]\nx-scheme-handler/ftp=test-open-location.desktop\nx-scheme-handler/sftp=test-open-location.desktop\nx-scheme-handler/smb=test-open-location.desktop\n' \
    > "$W/config/mimeapps.list"
printf '*logging: true\n' > "$W/xresources"; export XENVIRONMENT=$W/xresources

# The display's socket folder of its own (/tmp is an overlay here: the machine's X sockets show
# through it). No lock file: the machine's show through too, and this PID namespace would take
# them as stale.
mkdir -p -m 1777 /tmp/.X11-unix; mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
. "$here/../support/xvfb.sh"
start_xvfb "$W/log/xvfb.log" 60 -nolock

export FIXTURE_DIR=$W BOARD_ADDRESS=$A BUILD_DIR=$build DRIVER=$here/program_driver.sh
export SMB_CONF=$W/smb.conf
cd "$W/xterm"   # the program's terminals log here
# The session bus's socket goes in the private runtime folder, not in the machine's /tmp. Not
# exec'd: bash, as the namespace's first process, reaps the clients the program leaves behind.
sed "s|<listen>.*</listen>|<listen>unix:dir=$XDG_RUNTIME_DIR</listen>|" /usr/share/dbus-1/session.conf > "$W/bus.conf"
rc=0
dbus-run-session --config-file="$W/bus.conf" -- bash -c '
    /usr/libexec/gvfsd --no-fuse >"$FIXTURE_DIR/log/gvfsd.out" 2>&1 &
    timeout 10 gdbus wait --session org.gtk.vfs.Daemon
    exec bash "$0"' "$scenario" 2>>"$W/log/dbus.out" || rc=$?
exit $rc
