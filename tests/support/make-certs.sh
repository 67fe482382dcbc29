#!/usr/bin/env bash
# Certificates for the TLS tests, made fresh in DIR:
#   ca.pem         the tests' own CA
#   server.pem/server-key.pem   signed by it, for the name "localhost" only
#   client.pem/client-key.pem   a client certificate signed by it
#   other-ca.pem   a CA that signed nothing here
set -euo pipefail
dir=${1:?dir}
mkdir -p "$dir"
cd "$dir"
[ -f server.pem ] && [ -f other-ca.pem ] && [ -f client.pem ] && exit 0
days=3650
ossl() { openssl "$@" 2>/dev/null; }
for ca in ca other-ca; do
  ossl req -x509 -newkey rsa:2048 -nodes -keyout "$ca-key.pem" -out "$ca.pem" -days $days \
    -subj "/CN=faxorders test $ca"
done
ossl req -newkey rsa:2048 -nodes -keyout server-key.pem -out server.csr -subj "/CN=localhost"
printf 'subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n' > server.ext
ossl x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial -out server.pem -days $days \
  -extfile server.ext
ossl req -newkey rsa:2048 -nodes -keyout client-key.pem -out client.csr -subj "/CN=faxorders client"
ossl x509 -req -in client.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial -out client.pem -days $days
rm -f ./*.csr ./*.ext ./*.srl
