# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The drawings of the game's icon, for tools/window_icon: the scalable one
# first, then one redrawn on the pixel grid of each small size, where the
# scalable one would blur.
set(DILIZI_ICON_DRAWINGS
  ${PROJECT_SOURCE_DIR}/packaging/io.github.dilizi.dilizi.svg
  ${PROJECT_SOURCE_DIR}/packaging/small_icon/16.svg
  ${PROJECT_SOURCE_DIR}/packaging/small_icon/22.svg
  ${PROJECT_SOURCE_DIR}/packaging/small_icon/24.svg
  ${PROJECT_SOURCE_DIR}/packaging/small_icon/32.svg)
