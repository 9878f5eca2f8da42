#!/bin/sh
# Makes the transfer tests' certificates in the folder given: a CA ("authority"), another CA
# ("other-authority"), and for the host names given a server key and certificate from each of them
# ("server" and "other-server"), valid for two days.
set -eu
folder="$1"
shift
names=""
for name in "$@"; do
  names="${names:+$names,}DNS:$name"
done
cd "$folder"
authority() {
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$1.key" -out "$1.pem" \
    -days 2 -subj "/CN=$2" -addext basicConstraints=critical,CA:TRUE -addext keyUsage=keyCertSign,cRLSign
}
server() {
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$1.key" -out "$1.csr" \
    -subj "/CN=$1"
  printf 'subjectAltName=%s\n' "$names" >"$1.ext"
  openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -days 2 -out "$1.pem" \
    -extfile "$1.ext"
  cat "$1.pem" "$1.key" >"$1-both.pem"
}
authority authority "Transfer Test Authority"
authority other-authority "Other Test Authority"
server server authority
server other-server other-authority
