# Waiting for apt's locks, for the scripts that install packages (sourced by
# install-deps and windows-libs).
#
# Another apt or dpkg at work (an unattended upgrade, a second install-deps)
# holds its locks: wait for them rather than fail. A lock is held when
# /proc/locks lists its file's inode.
#
# wait_for_apt_locks TAG: returns once no lock is held; gives up after
#   lock_wait_seconds. TAG prefixes the messages.
apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock)
lock_wait_seconds=600
lock_held() {
  local inode
  inode=$(stat -c %i "$1" 2>/dev/null) || return 1
  grep -q ":$inode " /proc/locks 2>/dev/null
}
wait_for_apt_locks() {
  local tag=$1 waited=0 lock
  for lock in "${apt_locks[@]}"; do
    while lock_held "$lock"; do
      if [ "$waited" -eq 0 ]; then
        echo "$tag: another apt or dpkg holds $lock; waiting for it (up to $lock_wait_seconds s)"
      fi
      if [ "$waited" -ge "$lock_wait_seconds" ]; then
        echo "$tag: $lock is still held after $lock_wait_seconds s; try again later" >&2
        exit 1
      fi
      sleep 2
      waited=$((waited + 2))
    done
  done
}
