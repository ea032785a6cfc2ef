#!/usr/bin/env bash
# Runs the window's frame tests again with a compositing manager on the X
# display: one that shows what windows paint, alpha included, where the X
# server alone shows only their shapes. Usage: under-compositor.sh
# <velmor_window_tests>
set -euo pipefail
xcompmgr -a &
compositor=$!
trap 'kill "$compositor" 2>/dev/null || true; wait "$compositor" 2>/dev/null || true' EXIT
VELMOR_EXPECT_COMPOSITOR=1 QT_QPA_PLATFORM=xcb "$1" --gtest_filter='*Frame*' --gtest_brief=1
