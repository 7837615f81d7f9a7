#!/usr/bin/env bash
# Shows Orvex with simulated units, without touching this machine's network: two private network
# namespaces joined by a veth pair, orvex-sim in one, Orvex under Xvfb in the other. Presses
# Ctrl+F, waits for the search and saves a screenshot. Needs root, iproute2, Xvfb, xdotool and
# ImageMagick's import.
#   scripts/demo.sh [OUT.png] [SETTINGS.ini]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/bin
out=${1:-/tmp/orvex-demo.png}
seed=${2:-}
a=orvex-demo-$$-a
b=orvex-demo-$$-b
display=:$((70 + $$ % 20))
settings=$(mktemp /tmp/orvex-demo-XXXX.ini)
[ -n "$seed" ] && cp "$seed" "$settings"

cleanup() {
    for ns in "$a" "$b"; do
        ip netns pids "$ns" 2>/dev/null | xargs -r kill 2>/dev/null
        ip netns del "$ns" 2>/dev/null
    done
    rm -f "$settings"
}
trap cleanup EXIT

ip netns add "$a" && ip netns add "$b" || exit 1
ip link add "ovx$$a" type veth peer name "ovx$$b"
ip link set "ovx$$a" netns "$a"
ip link set "ovx$$b" netns "$b"
ip -n "$a" addr add 10.210.0.1/24 dev "ovx$$a"
ip -n "$b" addr add 10.210.0.2/24 dev "ovx$$b"
for ns in "$a" "$b"; do ip -n "$ns" link set lo up; done
ip -n "$a" link set "ovx$$a" up
ip -n "$b" link set "ovx$$b" up
# The limited broadcast needs a route; inside the namespaces it can only leave through the veth.
ip -n "$a" route add default dev "ovx$$a"
ip -n "$b" route add default dev "ovx$$b"

ip netns exec "$a" "$bin/orvex-sim" --listen 0.0.0.0 --duration 60 >/dev/null 2>&1 &
ip netns exec "$b" Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
sleep 1
ip netns exec "$b" env DISPLAY="$display" ORVEX_SETTINGS="$settings" "$bin/orvex" >/dev/null 2>&1 &
sleep 3
ip netns exec "$b" env DISPLAY="$display" sh -c '
    id=$(xdotool search --onlyvisible --name Orvex | tail -1)
    xdotool windowfocus --sync "$id"; xdotool mousemove 400 400 click 1; sleep 0.5; xdotool key ctrl+f'
sleep 8
ip netns exec "$b" env DISPLAY="$display" import -window root "$out"
echo "screenshot: $out"
