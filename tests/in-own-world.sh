#!/usr/bin/env bash
# Runs COMMAND in a mount namespace of its own whose /tmp and home are new and empty, seen by no
# other program: the X servers' sockets and locks, PulseAudio's, GoogleTest's and every other
# tool's files land there and go with the namespace, and what other programs of the user do in the
# real /tmp and home meanwhile cannot be taken for the suite's. The KEPT folders (the sources and
# the build folders) stay where they are. /tmp holds what a booted machine's has (.X11-unix,
# .ICE-unix), so that the first X server of the run does not leave them as if they were its own.
# The namespace has a network of its own as well: an X server also listens on an abstract socket,
# named by its display alone and shared by the whole network namespace, and one of this world,
# seeing no other server's lock in its /tmp, would take a display another server of the machine
# has, and its clients would reach that other server. Its loopback, up, is all the network the
# tests use (the web page's server and the browser's driver listen there).
# As root the namespace is made directly; another user is root in a user namespace while it is
# made (or, where the kernel gives him none, as in a chroot, through sudo if it asks no password,
# in a process namespace of the world's own, where PLOTGRAPH_OWN_PROCESSES=yes), then himself
# again. COMMAND sees PLOTGRAPH_OWN_WORLD=yes, and in PLOTGRAPH_SHORT_FOLDERS a
# folder with a short path for sockets (a socket's path has room for 107 bytes, wherever the
# clone is), which servers running as another user (CUPS's filters, as lp) can pass through.
#
# Where no such namespace can be had (a user namespace refused, or a chroot whose root is not a
# mount point, where the propagation of mounts cannot be made private), it says why in one line
# and runs COMMAND as it is, without PLOTGRAPH_OWN_WORLD.
#
# Usage: in-own-world.sh KEPT_FOLDER... -- COMMAND [ARGUMENT...]
set -euo pipefail

kept=()
while (($# > 0)) && [[ $1 != -- ]]; do
    kept+=("$1")
    shift
done
if (($# < 2)); then
    echo "usage: $0 KEPT_FOLDER... -- COMMAND [ARGUMENT...]" >&2
    exit 2
fi
shift

# Makes the namespace with the command given, unless it fails, adding what it said to refusals.
# Usage: enter_through COMMAND...
refusals=""
enter_through() {
    local why group
    group=$(id -g)
    if why=$("$@" true 2>&1); then
        export PLOTGRAPH_OWN_WORLD_STEP=make PLOTGRAPH_OWN_WORLD_USER=$EUID \
            PLOTGRAPH_OWN_WORLD_GROUP=$group PLOTGRAPH_OWN_WORLD_WAY=$1
        exec "$@" bash "${BASH_SOURCE[0]}" "${kept[@]}" -- "${command[@]}"
    fi
    refusals+="${refusals:+; }'$*' says: ${why:-nothing}"
}

if [[ ${PLOTGRAPH_OWN_WORLD_STEP:-} != make ]]; then
    command=("$@")
    private_mounts=(unshare --mount --net --propagation private)
    if ((EUID == 0)); then
        enter_through "${private_mounts[@]}"
    else
        # A user namespace, where the kernel gives one (never in a chroot); else sudo, where it
        # needs no password, with the user's environment, and the user again afterwards.
        enter_through unshare --user --map-root-user --mount --net --propagation private
        # There the world has its processes to itself too, since the user can make no process
        # namespace of his own (for Orca, which refuses to start beside another).
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            enter_through sudo -n -E env HOME="$HOME" PATH="$PATH" "${private_mounts[@]}" \
                --pid --fork --mount-proc
        fi
    fi
    echo "in-own-world: no private /tmp and home here ($refusals); the command runs with the real" \
        "ones" >&2
    exec "$@"
fi

# Root in the new namespace from here on.
unset PLOTGRAPH_OWN_WORLD_STEP
ip link set lo up
home=$(realpath -m "${HOME:-/}")
[[ $home != / && -d $home ]] || home=""
here=$PWD

# The kept folders below /tmp or the home, opened before those are covered and bound again at
# their paths afterwards.
declare -A opened=()
for folder in "${kept[@]}"; do
    folder=$(realpath -m "$folder")
    if [[ -d $folder && ($folder == /tmp/* || (-n $home && $folder == "$home"/*)) ]]; then
        exec {descriptor}<"$folder"
        opened[$folder]=$descriptor
    fi
done

mount -t tmpfs -o mode=1777 plotgraph-tmp /tmp
mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix
export PLOTGRAPH_SHORT_FOLDERS=/tmp/t
mkdir -m 711 "$PLOTGRAPH_SHORT_FOLDERS"
if [[ -n $home ]]; then
    # A home below /tmp is gone with it until made again.
    mkdir -p "$home"
    mount -t tmpfs -o mode=700 plotgraph-home "$home"
else
    home=/tmp/home
    mkdir -m 700 "$home"
fi
export HOME=$home
for folder in "${!opened[@]}"; do
    mkdir -p "$folder"
    mount --no-canonicalize --rbind "/proc/$$/fd/${opened[$folder]}" "$folder"
    descriptor=${opened[$folder]}
    exec {descriptor}<&-
done
cd "$here"

export PLOTGRAPH_OWN_WORLD=yes
user=$PLOTGRAPH_OWN_WORLD_USER group=$PLOTGRAPH_OWN_WORLD_GROUP way=$PLOTGRAPH_OWN_WORLD_WAY
unset PLOTGRAPH_OWN_WORLD_USER PLOTGRAPH_OWN_WORLD_GROUP PLOTGRAPH_OWN_WORLD_WAY
if ((user == 0)); then
    exec "$@"
fi
# The user is himself again: in a user namespace inside this one, or as sudo made him root.
if [[ $way == sudo ]]; then
    chown "$user:$group" "$HOME" "$PLOTGRAPH_SHORT_FOLDERS"
    # This shell is the first process of the world: it stays, to collect the processes whose
    # parents ended before them, as init does, and hands on the signals that stop the command.
    export PLOTGRAPH_OWN_PROCESSES=yes
    setpriv --reuid="$user" --regid="$group" --init-groups -- "$@" &
    child=$!
    trap 'kill -TERM "$child" 2>/dev/null' TERM HUP
    trap 'kill -INT "$child" 2>/dev/null' INT
    status=0
    while wait "$child"; status=$?; kill -0 "$child" 2>/dev/null; do :; done
    exit "$status"
fi
exec unshare --user --map-user="$user" --map-group="$group" -- "$@"
