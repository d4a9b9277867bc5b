# shellcheck shell=bash
# The image and the accounts around it, sourced by scripts/image-test and
# bench/image_many_accounts (not run by itself).
#
# The caller sets src (the source tree, the current folder) and build (the build folder,
# absolute), defines say and fail, and then calls, in this order:
#   image_build      the slim image of scripts/image in BUILD/image-test/image/quor.tar,
#                    made again only when the package's files or scripts/image changed
#                    (sets dir, deb, key, image, limits, and pm: podman with the store
#                    BUILD/image-test/storage, runtime runc)
#   image_load       the image into that store, unless it is there already
#   image_runs       0 when a container starts at all (/bin/true in the image); otherwise
#                    the reason in $probe_error
#   image_entry      probes=1 when the program knows --listen (the image's own entry);
#                    otherwise probes= and entry= an entry without it
#   accounts_prepare WORK PREFIX   the practice game's scenario and token; the network
#                    namespaces are called PREFIX-NAME-PID
#   account_add NAME a network namespace with its own practice game on its loopback
#                    (${base[NAME]}) and WORK/NAME/Quor.ini for it, owned by 10001
#   accounts_cleanup the practice games ended, the namespaces deleted (for the trap)
# and, as it needs them: in_ns NAME COMMAND…, wait_for NAME PATTERN SECONDS, tree PID,
# tree_pss_mib PID, and the options of $hardened.

image_build() {
  dir="$build/image-test"
  mkdir -p "$dir"
  deb=$(ls "$build"/quor_*.deb 2>/dev/null | head -1 || true)
  if [ -z "$deb" ] || [ "$build/headless/quor-headless" -nt "$deb" ]; then
    rm -f "$build"/quor_*.deb
    (cd "$build" && cpack -G DEB >"$dir/cpack.log" 2>&1) || { cat "$dir/cpack.log" >&2; fail "cpack failed"; }
    deb=$(ls "$build"/quor_*.deb)
  fi
  key=$( { dpkg-deb -f "$deb"; dpkg-deb --fsys-tarfile "$deb" | tar -xO; cat scripts/image; } | sha256sum | cut -c1-16)
  if [ "$(cat "$dir/image.key" 2>/dev/null)" != "$key" ] || [ ! -s "$dir/image/quor.tar" ]; then
    rm -f "$dir/image.key"
    QUOR_BUILD="$build" scripts/image --slim "$dir/image" >"$dir/image.log" 2>&1 || { cat "$dir/image.log" >&2; fail "scripts/image --slim failed"; }
    echo "$key" >"$dir/image.key"
    say "$(tail -1 "$dir/image.log" | sed 's/^image: //')"
  fi
  store="$dir/storage"
  # The shell's own limits are passed on, processes capped at 32768: some sandboxes
  # refuse to raise a limit (podman's defaults) or to set one above that.
  local nproc
  nproc=$(ulimit -Hu); [ "$nproc" = unlimited ] || [ "$nproc" -gt 32768 ] && nproc=32768
  limits=(--ulimit "nofile=$(ulimit -Sn):$(ulimit -Hn)" --ulimit "nproc=$nproc:$nproc")
  image="localhost/quor-test:$key"
}

# podman with a store of its own inside the build folder; runc (crun fails in some
# sandboxes).
pm() {
  podman --root "$store/root" --runroot "$store/run" --runtime runc --cgroup-manager cgroupfs \
    --events-backend file "$@"
}

image_load() {
  if ! pm image exists "$image"; then
    pm rmi -a -f >/dev/null 2>&1 || true
    pm load -q -i "$dir/image/quor.tar" >/dev/null || fail "podman load failed"
    pm tag "localhost/quor:$(dpkg-deb -f "$deb" Version)" "$image"
  fi
}

image_runs() {
  probe_error=
  local out
  if ! out=$(pm run --rm --name probe "${limits[@]}" --network none --entrypoint /bin/true "$image" 2>&1); then
    probe_error=$(echo "$out" | grep -m1 -i error | cut -c1-200)
    return 1
  fi
}

image_entry() {
  local usage
  usage=$(pm run --rm "${limits[@]}" --network none --entrypoint quor-headless "$image" --no-such-option 2>&1 || true)
  entry=()
  if grep -q -- '--listen' <<<"$usage"; then
    probes=1
  else
    probes=
    entry=(--entrypoint '["/usr/bin/tini","--","quor-headless","--dir","/data"]')
  fi
}

# The way the Kubernetes manifests run an account: read-only root, /tmp a tmpfs, all
# capabilities dropped but SYS_CHROOT, no new privileges, the shipped seccomp profile,
# /dev/shm 256 MB.
hardened=(--read-only --tmpfs /tmp:rw,size=64m,mode=1777 --shm-size=256m --cap-drop=ALL --cap-add=SYS_CHROOT
  --security-opt no-new-privileges --security-opt "seccomp=$src/deploy/kubernetes/quor-seccomp.json")

netns=()
practice_pids=()
declare -A base
accounts_prepare() { # WORK PREFIX
  accounts_work=$1
  ns_prefix=$2
  token=image-test-control-token
  scenario="$accounts_work/scenario"
  printf 'speed=30\nrest=240\nhpregen=100000\nwanted=-4\nwanteddrop=600\nmoney=5000\n' >"$scenario"
}

ns_of() { echo "$ns_prefix-$1-$$"; }

account_add() { # NAME
  local name=$1 ns b
  ns=$(ns_of "$name")
  ip netns add "$ns" || fail "ip netns add failed"
  netns+=("$ns")
  ip -n "$ns" link set lo up
  ip netns exec "$ns" "$build/practice/quor-practice" --port 0 --control-token "$token" \
    --scenario "$scenario" >"$accounts_work/$name.practice" 2>&1 &
  practice_pids+=($!)
  for _ in $(seq 100); do grep -q '^listening on ' "$accounts_work/$name.practice" && break; sleep 0.1; done
  base[$name]=$(sed -n 's/^listening on //p' "$accounts_work/$name.practice" | head -1)
  [ -n "${base[$name]}" ] || fail "the practice game for $name did not start"
  mkdir -p "$accounts_work/$name"
  b=${base[$name]}
  printf '[]\r\nEmail=player@quor.test\r\nPassword=practice\r\nGoToMineAfterFight=0\r\nGoToMineIfLowHPOrLevelMilitia=0\r\nGoToDozor=0\r\nDelayForLoadedUrl=0\r\nDelayForLoadedUrlTO=0\r\nDelayForNextAttack=0\r\nDelayForNextAttackTo=1\r\nDelayForNextFindEnemyTo=1\r\n\r\n[Server]\r\nGame=%s\r\nMaker=%s/maker\r\nPartner=%s/partner\r\n' \
    "$b" "$b" "$b" >"$accounts_work/$name/Quor.ini"
  chown -R 10001:10001 "$accounts_work/$name"
  chmod 0700 "$accounts_work/$name"; chmod 0600 "$accounts_work/$name/Quor.ini"
}

accounts_cleanup() {
  local pid ns
  for pid in "${practice_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for ns in "${netns[@]}"; do ip netns delete "$ns" 2>/dev/null || true; done
}

in_ns() { ip netns exec "$(ns_of "$1")" "${@:2}"; }

# Until the container's history has a line matching PATTERN (0), or it ended or SECONDS
# passed (1, with the end of its output on standard error).
wait_for() { # NAME PATTERN SECONDS
  local deadline=$(( $(date +%s) + $3 )) logs
  while [ "$(date +%s)" -lt "$deadline" ]; do
    logs=$(pm logs "$1" 2>&1 || true)
    grep -q "$2" <<<"$logs" && return 0
    [ "$(pm inspect -f '{{.State.Running}}' "$1")" = true ] || break
    sleep 0.05
  done
  echo "$logs" | grep -av '^\[' | tail -30 >&2
  return 1
}

# The process PID and all below it.
tree() {
  ps -e -o pid=,ppid= | awk -v top="$1" '
    { parent[$1] = $2 }
    END {
      keep[top] = 1; print top
      do { more = 0
        for (p in parent) if (!(p in keep) && (parent[p] in keep)) { keep[p] = 1; print p; more = 1 }
      } while (more)
    }'
}

# The PSS of that tree in MiB (/proc/PID/smaps_rollup).
tree_pss_mib() { # PID
  local total=0 p kb
  for p in $(tree "$1"); do
    kb=$(awk '/^Pss:/ {print $2}' /proc/"$p"/smaps_rollup 2>/dev/null || echo 0)
    total=$((total + ${kb:-0}))
  done
  echo $((total / 1024))
}
