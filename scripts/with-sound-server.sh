#!/usr/bin/env bash
# Runs a command with a private PulseAudio server whose default sink is a null
# sink "vsink" and whose default source is that sink's monitor, so what the
# instrument plays can be recorded back without sound hardware. The server
# lives in a temporary folder (its own HOME and XDG_RUNTIME_DIR) and is
# stopped afterwards; a user's own sound server is never touched.
# usage: scripts/with-sound-server.sh COMMAND [ARG]...
set -euo pipefail

session=$(mktemp -d /tmp/kelvane-sound.XXXXXX)
chmod 700 "$session"
mkdir -p "$session/home" "$session/runtime"
chmod 700 "$session/runtime"
server_pid=""
monitor_pid=""
cleanup() {
    [ -n "$monitor_pid" ] && kill "$monitor_pid" 2>/dev/null || true
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -rf "$session"
}
trap cleanup EXIT

export HOME="$session/home"
export XDG_RUNTIME_DIR="$session/runtime"
export PULSE_SERVER="unix:$session/runtime/native"
# ALSA's default device goes to PulseAudio; nothing else of the machine's
# ALSA set-up is read, which also keeps its start-up notes quiet.
cat >"$session/asound.conf" <<'CONF'
pcm.!default { type pulse }
ctl.!default { type pulse }
CONF
export ALSA_CONFIG_PATH="$session/asound.conf"
cat >"$session/server.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$session/runtime/native
load-module module-null-sink sink_name=vsink
set-default-sink vsink
set-default-source vsink.monitor
PA

pulseaudio -n -F "$session/server.pa" --exit-idle-time=-1 --disallow-exit \
    --daemonize=no --log-target=file:"$session/server.log" &
server_pid=$!
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
    echo "the sound server did not start:" >&2
    cat "$session/server.log" >&2 || true
    exit 1
fi
# An idle null sink renders in two-second bursts; a reader on its monitor
# keeps it running in real time.
parec -d vsink.monitor --latency-msec=10 >/dev/null 2>&1 &
monitor_pid=$!
sleep 2

status=0
"$@" || status=$?
exit $status
