#!/usr/bin/env bash
# A throwaway PostgreSQL cluster on loopback, for the API server's tests and benchmarks.
#   throwaway_postgres.sh start STATE_DIR [--fast] [--owner PID]   initdb into a new temporary folder,
#       start the server on 127.0.0.1 and a free port, create database "lanefall"; prints the
#       connection URL (also kept in STATE_DIR/url). --fast turns off fsync: for tests, not for
#       measurements. --owner: the cluster is stopped and removed once process PID has ended, even
#       when it was killed before it could stop the cluster itself.
#   throwaway_postgres.sh stop STATE_DIR               stop the server and remove its folder
#   throwaway_postgres.sh probe                        exit 0 when the server binaries are installed
# Exit status 3: the PostgreSQL server binaries are not installed.
#
# initdb refuses to run as root, so under root the cluster belongs to the "postgres" account (or
# "nobody") and only its commands run under that account. The superuser "lanefall" has a random
# password (SCRAM): other local users can reach loopback too.
set -euo pipefail

say() { printf 'throwaway_postgres: %s\n' "$*" >&2; }

find_bindir() {
  local dir
  # Debian keeps the server programs per major version, outside PATH; take the newest.
  for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    [ -x "$dir/initdb" ] && [ -x "$dir/pg_ctl" ] && { echo "$dir"; return 0; }
  done
  if command -v initdb >/dev/null && command -v pg_ctl >/dev/null; then
    dirname "$(command -v initdb)"
    return 0
  fi
  return 1
}

# The account the cluster runs under, and the prefix that runs a command as it.
as_owner=()
owner="$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  id -u postgres >/dev/null 2>&1 || owner=nobody
  as_owner=(runuser -u "$owner" --)
fi

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

start() {
  local state="$1" fast="" owner_pid=""
  shift
  while [ $# -gt 0 ]; do
    case "$1" in
      --fast) fast=--fast ;;
      --owner) owner_pid="${2:?--owner needs a process id}"; shift ;;
      *) say "unknown option $1"; exit 2 ;;
    esac
    shift
  done
  local bin
  bin="$(find_bindir)" || { say "PostgreSQL server binaries not found (install postgresql)"; exit 3; }
  mkdir -p "$state"
  local cluster
  cluster="$(mktemp -d "${TMPDIR:-/tmp}/lanefall-pg.XXXXXX")"
  echo "$cluster" > "$state/cluster"
  chmod 700 "$cluster"
  [ ${#as_owner[@]} -gt 0 ] && chown "$owner" "$cluster"

  local password
  password="$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  (umask 077; printf '%s\n' "$password" > "$cluster/pwfile")
  [ ${#as_owner[@]} -gt 0 ] && chown "$owner" "$cluster/pwfile"
  "${as_owner[@]}" "$bin/initdb" -D "$cluster/data" -U lanefall --pwfile="$cluster/pwfile" \
    --auth=scram-sha-256 -E UTF8 --locale=C --no-sync --no-instructions > "$cluster/initdb.log" 2>&1 \
    || { cat "$cluster/initdb.log" >&2; exit 1; }
  rm -f "$cluster/pwfile"

  local options="-c listen_addresses=127.0.0.1 -c unix_socket_directories=$cluster -c max_connections=500"
  [ "$fast" = "--fast" ] && options+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  local port attempt
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" && continue
    if "${as_owner[@]}" "$bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
         -o "$options -p $port" start > /dev/null 2>&1; then
      break
    fi
    port=""
  done
  [ -n "$port" ] || { say "the server did not start:"; tail -20 "$cluster/server.log" >&2; exit 1; }
  echo "$bin" > "$state/bindir"

  PGPASSWORD="$password" "$bin/createdb" -h 127.0.0.1 -p "$port" -U lanefall lanefall
  local url="postgresql://lanefall:$password@127.0.0.1:$port/lanefall"
  (umask 077; echo "$url" > "$state/url")
  if [ -n "$owner_pid" ]; then
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 2; done; "$2" stop "$3"' \
      watcher "$owner_pid" "$0" "$state" < /dev/null > /dev/null 2>&1 &
  fi
  echo "$url"
}

stop() {
  local state="$1"
  [ -f "$state/cluster" ] || return 0
  local cluster bin
  cluster="$(cat "$state/cluster")"
  bin="$(cat "$state/bindir" 2>/dev/null || true)"
  if [ -n "$bin" ] && [ -f "$cluster/data/postmaster.pid" ]; then
    "${as_owner[@]}" "$bin/pg_ctl" -D "$cluster/data" -m fast -w stop > /dev/null 2>&1 || true
  fi
  # Only ever a folder this script made.
  case "$cluster" in */lanefall-pg.*) rm -rf "$cluster" ;; esac
  rm -f "$state/cluster" "$state/bindir" "$state/url"
}

case "${1:-}" in
  start) [ $# -ge 2 ] || { say "usage: $0 start STATE_DIR [--fast] [--owner PID]"; exit 2; }; shift; start "$@" ;;
  stop) [ $# -ge 2 ] || { say "usage: $0 stop STATE_DIR"; exit 2; }; stop "$2" ;;
  probe) find_bindir > /dev/null || exit 3 ;;
  *) say "usage: $0 start|stop STATE_DIR | probe"; exit 2 ;;
esac
