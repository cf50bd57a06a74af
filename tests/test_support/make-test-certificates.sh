#!/bin/sh
# Makes a throw-away certificate authority and server certificates signed by it, for tests
# of https. Nothing it writes is kept in the repository.
#
#   make-test-certificates.sh DIR SERVER NAME...
#
# NAME: a host name or an IP address the server certificate is good for. Writes
# DIR/ca.pem (the authority's certificate, made once per folder), DIR/SERVER.pem and
# DIR/SERVER.key.
set -eu
[ $# -ge 3 ] || { echo "usage: $0 DIR SERVER NAME..." >&2; exit 2; }
dir=$1
server=$2
shift 2
mkdir -p "$dir"

names=""
for name in "$@"; do
  case $name in
    *:* | [0-9]*.[0-9]*.[0-9]*.[0-9]*) entry="IP:$name" ;;
    *) entry="DNS:$name" ;;
  esac
  names="${names:+$names,}$entry"
done

key="-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
if [ ! -f "$dir/ca.pem" ]; then
  openssl req -x509 $key -keyout "$dir/ca.key" -out "$dir/ca.pem" -days 2 -subj "/CN=Lumora test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
fi
openssl req -new $key -keyout "$dir/$server.key" -out "$dir/$server.csr" -subj "/CN=$1" 2>/dev/null
printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n' \
  "$names" >"$dir/$server.ext"
openssl x509 -req -in "$dir/$server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial -days 2 \
  -extfile "$dir/$server.ext" -out "$dir/$server.pem" 2>/dev/null
rm -f "$dir/$server.csr" "$dir/$server.ext" "$dir/ca.srl"
