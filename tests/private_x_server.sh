#!/usr/bin/env bash
# The private X server of the real-program tests keeps serving a program that
# connects while a test's tool leaves it. An X server whose last client leaves
# resets, and drops every connection not yet through its setup: a program
# starting while the test polls with xdotool would fail with "could not
# connect to display".
#
# Usage: bash private_x_server.sh
set -uo pipefail

fail() {
    echo "private_x_server: FAIL: $*" >&2
    exit 1
}

# shellcheck source=x_server.bash
source "$(dirname "${BASH_SOURCE[0]}")/x_server.bash"

require_tools Xvfb xprop perl
tmp=$(mktemp -d /tmp/wordscout-private-x-server.XXXXXX) || fail "cannot make a temporary folder"
start_xvfb "$tmp"

# A client that connects as xcb does (the abstract socket first), says
# "connected", and sends its setup only once told to on its input; it then
# prints the server's answer: "accepted", "refused" or "cut off".
cat >"$tmp/client.pl" <<'PERL'
use IO::Socket::UNIX;
my $path = "/tmp/.X11-unix/X$ARGV[0]";
my $socket = IO::Socket::UNIX->new(Type => SOCK_STREAM, Peer => "\0$path")
    || IO::Socket::UNIX->new(Type => SOCK_STREAM, Peer => $path)
    or die "cannot connect to $path: $!\n";
$| = 1;
print "connected\n";
<STDIN>;
$SIG{PIPE} = 'IGNORE';
# Little-endian, protocol 11.0, no authorization.
my $sent = syswrite($socket, pack("a1 x1 v v v v x2", "l", 11, 0, 0, 0));
my $got = $sent ? sysread($socket, my $answer, 8) : 0;
print !$got ? "cut off\n" : ord($answer) == 1 ? "accepted\n" : "refused\n";
PERL
mkfifo "$tmp/go" || fail "cannot make a pipe"
perl "$tmp/client.pl" "$display" <"$tmp/go" >"$tmp/client.log" 2>&1 &
extra_pids+=($!)
exec 3>"$tmp/go"
connected() { grep -qx connected "$tmp/client.log"; }
wait_until 30 connected || fail "the client could not connect: $(cat "$tmp/client.log")"

# A tool that comes and goes while the client is still connecting: the server
# takes connections in turn, so the client's was taken first.
xprop -root >/dev/null || fail "xprop could not use the server"
echo go >&3
exec 3>&-
answered() { [ "$(wc -l <"$tmp/client.log")" -ge 2 ]; }
wait_until 30 answered || fail "the server did not answer the client's setup within 30 s"
answer=$(sed -n 2p "$tmp/client.log")
[ "$answer" = accepted ] ||
    fail "a client that connected while another left was $answer by the server (it reset when its last client left)"
echo "private_x_server: a client that connected while another left was accepted"
echo "private_x_server: PASS"
