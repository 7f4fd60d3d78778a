# Sourced by the comparison scripts in bench/: REPO, BUILD (the Release build
# directory, ORVANA_BENCH_BUILD) and SCRATCH (the peers' folder, ORVANA_PEERS_DIR,
# which must lie outside the repository), and log().
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${ORVANA_BENCH_BUILD:-$REPO/build-bench-release}"
SCRATCH="${ORVANA_PEERS_DIR:-/tmp/orvana-peers}"
mkdir -p "$SCRATCH"
SCRATCH="$(cd "$SCRATCH" && pwd)"
case "$SCRATCH/" in
  "$REPO"/*) echo "ORVANA_PEERS_DIR must lie outside the repository ($REPO)" >&2; exit 2 ;;
esac
log() { echo "== $*" >&2; }
