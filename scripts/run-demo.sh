#!/usr/bin/env bash
# Fresh machine to a running client: install, build the client and the sample
# generator only, start the private demo database (port FAXORDERS_DEMO_PORT,
# default 3407; data under .run/), fill it with sample orders dated up to
# today when it is new, and open the client on it.
#   run-demo.sh [--reset] [--client-only] [CLIENT ARGUMENTS]
#     --reset        replace the demo database's orders with fresh samples
#     --client-only  skip installing and building; start the database if
#                    needed and the client again
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${FAXORDERS_DEMO_PORT:-3407}
reset=0 build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --reset) reset=1; shift ;;
    --client-only) build=0; shift ;;
    *) break ;;
  esac
done
if [ $build = 1 ]; then
  bash "$root/scripts/setup.sh"
  bash "$root/scripts/build.sh" faxorders faxorders-sample-data
fi
run="$root/.run"
mkdir -p "$run"
bash "$root/scripts/db.sh" start "$run/demo-db" "$port"
orders=$(bash "$root/scripts/db.sh" sql "$run/demo-db" tavdb -N -e "SELECT COUNT(*) FROM jufax")
if [ $reset = 1 ] || [ "$orders" = 0 ]; then
  "$root/build/tools/faxorders-sample-data" | bash "$root/scripts/db.sh" sql "$run/demo-db" tavdb
fi
# This machine's registered numbers for the demo: two accounts with their passwords.
export FAXORDERS_MACHINE_SETTINGS=${FAXORDERS_MACHINE_SETTINGS:-$run/demo-machine.ini}
# Owner-only, as the client keeps it: the file holds passwords.
[ -f "$FAXORDERS_MACHINE_SETTINGS" ] || (umask 077
  printf '[General]\nfax_client_no="0212345678(1234),0315551234(5678)"\nfax_client_sort=0\n' > "$FAXORDERS_MACHINE_SETTINGS")
export FAXORDERS_DB_HOST=127.0.0.1 FAXORDERS_DB_PORT=$port
exec "$root/build/src/app/gui/faxorders" "$@"
