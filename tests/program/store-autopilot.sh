#!/usr/bin/env bash
# The autopilot from the splash (seed 4) through several runs, the screens after it and the store: each
# store visit buys at most one thing (nothing when it can afford nothing new), something is
# bought, each purchase takes its price from the wallet once and gives the item once, and a run
# follows each visit. Usage: store-autopilot.sh PROGRAM WORKDIR
set -euo pipefail
program=${1:?program}; work=${2:?work directory}
rm -rf "$work" && mkdir -p "$work"
"$program" --headless --autopilot --frames 40000 --seed 4 --writable "$work/save" \
  --trace "$work/trace.jsonl" >"$work/output.txt" 2>&1
python3 - "$work/trace.jsonl" <<'PY'
import json, sys
records = [json.loads(line) for line in open(sys.argv[1])]
bought = [r for r in records if r.get("kind") == "purchase" and r["outcome"] == "bought"]
visits = [r for r in records if r.get("kind") == "scene" and r.get("name") == "StoreScene"]
runs = [r for r in records if r.get("kind") == "run" and r.get("change") == "jump-off"]
assert visits, "the store was never shown"
assert bought, f"{len(visits)} store visits and nothing bought"
ends = [v["frame"] for v in visits[1:]] + [float("inf")]
for visit, end in zip(visits, ends):
    during = [p["product"] for p in bought if visit["frame"] <= p["frame"] < end]
    assert len(during) <= 1, f"the visit at frame {visit['frame']} bought {during}"
for purchase in bought:
    frame, item, currency = purchase["frame"], purchase["product"], purchase["currency"]
    before = [r for r in records if r.get("kind") == "inventory" and r["identifier"] == currency and r["frame"] < frame][-1]
    after = [r for r in records if r.get("kind") == "inventory" and r["frame"] == frame]
    wallet = [r["amount"] for r in after if r["identifier"] == currency]
    items = [r["amount"] for r in after if r["identifier"] == item]
    assert wallet == [before["amount"] - purchase["price"]], f"{item}: wallet {before['amount']} -> {wallet}"
    assert items == [1], f"{item}: item -> {items}"
    assert any(r["frame"] > frame for r in runs), f"no run after buying {item}"
print("store visits:", len(visits), "purchases:", [(p["product"], p["price"]) for p in bought])
PY
