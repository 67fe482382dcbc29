#!/usr/bin/env bash
# Private MariaDB instance for the demo and the tests: its own data folder,
# socket and loopback port, never the system's server.
#   db.sh start DIR PORT    start (or reuse) the instance and create tavdb
#   db.sh stop DIR          shut it down
#   db.sh sql DIR [ARGS]    mariadb client as root on the instance
# The application user and password come from FAXORDERS_DB_USER and
# FAXORDERS_DB_PASSWORD (defaults velm / velm); FAXORDERS_DB_SERVER_OPTIONS
# adds options to the server (the TLS tests give it their certificates).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: db.sh start|stop|sql DIR [PORT]" >&2; exit 2; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
sock="$dir/mysqld.sock"
user=${FAXORDERS_DB_USER:-velm}
pass=${FAXORDERS_DB_PASSWORD:-velm}

client() { mariadb --no-defaults --socket="$sock" -uroot "$@"; }
running() { [ -S "$sock" ] && mariadb-admin --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; }

case "$cmd" in
start)
  port=${3:?port}
  if running; then exit 0; fi
  if [ ! -d "$dir/data/mysql" ]; then
    rm -rf "$dir/data"
    mariadb-install-db --no-defaults --datadir="$dir/data" --auth-root-authentication-method=normal \
      --skip-test-db $( [ "$(id -u)" = 0 ] && echo --user=root ) >"$dir/install.log" 2>&1 \
      || { cat "$dir/install.log" >&2; exit 1; }
  fi
  # --no-defaults keeps latin1 as the server's character set, as on the order server.
  nohup mariadbd --no-defaults --datadir="$dir/data" --socket="$sock" --port="$port" \
    --bind-address=127.0.0.1 --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" \
    --innodb-buffer-pool-size=512M --innodb-flush-log-at-trx-commit=2 --skip-log-bin \
    --max-connections=200 $( [ "$(id -u)" = 0 ] && echo --user=root ) ${FAXORDERS_DB_SERVER_OPTIONS:-} >/dev/null 2>&1 &
  for _ in $(seq 1 150); do
    running && break
    sleep 0.2
  done
  running || { echo "the private database did not start; see $dir/error.log" >&2; tail -20 "$dir/error.log" >&2; exit 1; }
  client <<SQL
CREATE DATABASE IF NOT EXISTS tavdb CHARACTER SET latin1;
CREATE USER IF NOT EXISTS '$user'@'127.0.0.1' IDENTIFIED BY '$pass';
CREATE USER IF NOT EXISTS '$user'@'localhost' IDENTIFIED BY '$pass';
GRANT ALL ON tavdb.* TO '$user'@'127.0.0.1';
GRANT ALL ON tavdb.* TO '$user'@'localhost';
SQL
  client --default-character-set=latin1 tavdb < "$here/../db/schema.sql"
  ;;
stop)
  if running; then
    mariadb-admin --no-defaults --socket="$sock" -uroot shutdown
  fi
  ;;
sql)
  shift 2
  client --default-character-set=latin1 "$@"
  ;;
*)
  echo "unknown command $cmd" >&2; exit 2 ;;
esac
