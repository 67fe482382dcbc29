#!/usr/bin/env bash
# Fresh machine to a running client: install, build, start the private demo
# database (port 3407, data under .run/), fill it with sample orders dated
# up to today, and open the client on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
run="$root/.run"
mkdir -p "$run"
bash "$root/scripts/db.sh" start "$run/demo-db" 3407
"$root/build/tools/faxorders-sample-data" | bash "$root/scripts/db.sh" sql "$run/demo-db" tavdb
# This machine's registered numbers for the demo: two accounts with their passwords.
export FAXORDERS_MACHINE_SETTINGS=${FAXORDERS_MACHINE_SETTINGS:-$run/demo-machine.ini}
[ -f "$FAXORDERS_MACHINE_SETTINGS" ] || printf '[General]\nfax_client_no="0212345678(1234),0315551234(5678)"\nfax_client_sort=0\n' > "$FAXORDERS_MACHINE_SETTINGS"
export FAXORDERS_DB_HOST=127.0.0.1 FAXORDERS_DB_PORT=3407
if [ -x "$root/build/src/app/gui/faxorders" ]; then
  exec "$root/build/src/app/gui/faxorders" "$@"
fi
exec "$root/build/src/app/cli/faxorders-cli" search --from "$(date -d yesterday +%F)" --to "$(date +%F)" "$@"
