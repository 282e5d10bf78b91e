"""quorvane: Maestro files for the toolkit's molecules and design units.

Submodules: ``quorvane.qzmaestro`` (Maestro reading and writing) and ``quorvane.qzchem`` (the
toolkit's molecules, design units and atom predicates). Importing one never imports the other.
"""
