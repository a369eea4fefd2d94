# Sourced by the scripts that start real servers, which must be seen by nothing outside.
#
# tarnlight_private_namespaces WHAT PREFIX SCRIPT [ARGS...]: outside the namespaces, runs SCRIPT
# again inside private mount, network and PID namespaces, with a work folder of its own (named
# after PREFIX, made in $TMPDIR; kept when TARNLIGHT_NAMESPACES_KEEP is set, removed otherwise),
# and exits with its status, or with 77 where WHAT cannot run (not root, or no namespaces).
# Inside, it makes the machine's folders private (tarnlight_private_folders) and returns;
# TARNLIGHT_NAMESPACES_WORK then names the work folder as seen there, /run/tarnlight/work.
tarnlight_private_namespaces() {
    local what=$1 prefix=$2 script=$3
    shift 3
    if [ -n "${TARNLIGHT_NAMESPACES_WORK:-}" ]; then
        tarnlight_private_folders
        return 0
    fi
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: $what need root"; exit 77; }
    unshare -mnpf --mount-proc true 2>/dev/null || { echo "SKIP: unshare is not permitted here"; exit 77; }
    unshare -m bash -c 'mount -t tmpfs tmpfs /run && mkdir /run/u /run/w &&
        mount -t overlay overlay -o lowerdir=/tmp,upperdir=/run/u,workdir=/run/w /tmp' 2>/dev/null \
        || { echo "SKIP: no overlay file system here"; exit 77; }
    TARNLIGHT_NAMESPACES_WORK=$(mktemp -d -t "$prefix.XXXXXX")
    export TARNLIGHT_NAMESPACES_WORK
    # Also when ctest stops the test at its time limit.
    if [ -n "${TARNLIGHT_NAMESPACES_KEEP:-}" ]; then trap 'echo "kept $TARNLIGHT_NAMESPACES_WORK"' EXIT
    else trap 'rm -rf "$TARNLIGHT_NAMESPACES_WORK"' EXIT; fi
    trap 'exit 143' TERM INT
    local rc=0
    unshare -mnpf --mount-proc bash "$script" "$@" || rc=$?
    exit $rc
}

# Inside the mount namespace: what servers, clients and X write outside the work folder stays
# in the namespace, and nothing depends on what a package's install left on the machine or on
# another test running beside. /run, /var/log, /var/tmp and the state folders of Samba and of
# X's keymaps get empty tmpfs of their own, with the folders the servers want made in them;
# /tmp and root's home become overlays on the machine's (read through, written here).
# The work folder is used through /run/tarnlight/work: a short path that the servers' own users
# can reach whatever $TMPDIR was outside (mktemp -d makes folders only root may enter). Sockets
# go under /run too: GVfs's ssh, once logged in, makes its control socket at
# $XDG_RUNTIME_DIR/gvfsd-sftp/<40 hex digits>.<16 characters>, and ends when that path does not
# fit a socket address (107 bytes). HOME and the XDG folders point into the work folder, TMPDIR
# to the private /tmp (Samba serves IPC$ from it, to its users too).
tarnlight_private_folders() {
    local work=/run/tarnlight/work dir
    mount -t tmpfs -o mode=755 tmpfs /run
    mkdir -p "$work"
    mount --bind "$TARNLIGHT_NAMESPACES_WORK" "$work"
    export TARNLIGHT_NAMESPACES_WORK=$work
    for dir in /tmp ~root; do
        mkdir -p "/run/tarnlight/overlay$dir"/{upper,work}
        mount -t overlay overlay \
            -o "lowerdir=$dir,upperdir=/run/tarnlight/overlay$dir/upper,workdir=/run/tarnlight/overlay$dir/work" "$dir"
    done
    for dir in /var/log /var/lib/samba /var/cache/samba /var/lib/xkb; do
        if [ -d "$dir" ]; then mount -t tmpfs -o mode=755 tmpfs "$dir"; fi
    done
    if [ -d /var/tmp ]; then mount -t tmpfs -o mode=1777 tmpfs /var/tmp; fi
    # sshd's privilege separation, vsftpd's chroot, Samba's and xrdp's own; /run/lock as boot
    # makes it.
    mkdir -m 755 /run/sshd /run/vsftpd /run/vsftpd/empty /run/samba /run/xrdp /run/user \
        /var/log/samba
    mkdir -m 1777 /run/lock
    mkdir -m 700 /run/user/0
    mkdir -p "$work"/{home,config,data,cache,state}
    export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
        XDG_CACHE_HOME=$work/cache XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=/run/user/0 \
        TMPDIR=/tmp
}
