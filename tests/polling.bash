# Sourced by the tests that wait for what a program does (not a test of its
# own): waits on a clock that a step of the wall clock leaves alone.

# Sets `now` to the seconds since boot, to a hundredth ("358.33"). The wall
# clock (bash's SECONDS, EPOCHREALTIME) may be stepped while a test runs; this
# clock never is, and it is read without starting a process.
read_clock() {
    local rest
    read -r now rest </proc/uptime
}

# Sets `now_centis` to read_clock's time in hundredths of a second.
read_clock_centis() {
    read_clock
    now_centis=$((10#${now/./}))
}

# Runs COMMAND... every 0.1 s until it succeeds; false after SECONDS.
wait_until() {
    local seconds=$1
    shift
    local now now_centis
    read_clock_centis
    local deadline=$((now_centis + seconds * 100))
    until "$@"; do
        read_clock_centis
        [ "$now_centis" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
