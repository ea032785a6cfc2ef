"""Starts Orca for a test session that has buses of its own.

Orca's launcher will not start while any other Orca of the same user runs,
and with --replace it kills every one of them: the player's own screen
reader, or another test run's. An Orca on the test's private buses speaks to
nobody else's desktop, so it starts here with that check left out and kills
nothing. The arguments are Orca's own.
"""

import shutil
import sys


def main():
    launcher = shutil.which("orca")
    if launcher is None:
        sys.exit("orca is missing: tools/setup-debian.sh installs it")
    with open(launcher, encoding="utf-8") as source:
        code = compile(source.read(), launcher, "exec")
    # Run as a module of its own, so that its main() does not start yet.
    namespace = {"__name__": "orca_launcher", "__file__": launcher}
    exec(code, namespace)
    namespace["otherOrcas"] = lambda: []
    sys.argv = [launcher] + sys.argv[1:]
    sys.exit(namespace["main"]())


if __name__ == "__main__":
    main()
