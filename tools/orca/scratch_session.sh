# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Orca players share, sourced by them: a scratch folder for a
# session of their own, and what Orca said, kept from it.

# in_scratch_session COMMAND...: runs COMMAND with HOME and the XDG folders
# in a new scratch folder, WORK naming it and IN_SESSION=1, a Turkish
# locale made there with localedef, and speech sent to a silent ALSA
# device. The folder goes with the calling script.
in_scratch_session() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/home" "$work/locale" "$work/config/speech-dispatcher"
  mkdir -m 700 "$work/runtime"
  localedef -i tr_TR -f UTF-8 "$work/locale/tr_TR.UTF-8" 2>/dev/null
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/home/.asoundrc"
  cat >"$work/config/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "tr"
CONF
  HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data \
    XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/runtime LOCPATH=$work/locale \
    LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 IN_SESSION=1 WORK=$work "$@"
}

# keep_what_orca_said: what Orca spoke, as orca-speech.log, and its whole
# debug log, as orca-debug.log, in $TMPDIR (or /tmp).
keep_what_orca_said() {
  grep -a "SPEECH OUTPUT" "$WORK/orca-debug.log" >"${TMPDIR:-/tmp}/orca-speech.log"
  cp "$WORK/orca-debug.log" "${TMPDIR:-/tmp}/orca-debug.log"
}
