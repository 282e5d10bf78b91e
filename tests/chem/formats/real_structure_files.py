"""The real structure files the mmCIF and PDB writer oracles write again: every mmCIF and PDB file
of the real-data folders and every chemical component of the second set."""
import os


def real_structure_files(real, extra):
    """The files' paths, in folder and name order; None when a folder is missing, after saying so
    (a failure under CI=true, which must check them)."""
    folders = [os.path.join(real, name) for name in ("mmcif", "pdb")] + \
        [os.path.join(extra, name) for name in ("mmcif", "pdb", "ccd")]
    if not all(os.path.isdir(folder) for folder in folders):
        if os.environ.get("CI") == "true":
            raise SystemExit(f"the real mmCIF, PDB and component folders are missing under "
                             f"{real} {extra}")
        print("skipped: no real files")
        return None
    return [os.path.join(folder, name) for folder in folders for name in sorted(os.listdir(folder))]
