"""Maestro files (".mae", gzip ".maegz"/".mae.gz") for the toolkit's molecules and design units.

The classes here are thin proxies: every constructor, method and attribute forwards to the function
of the extension module ``_qzmaestro`` named after it (``new_<C>``, ``<C>_<method>``,
``<C>_<member>_get``/``_set``), and each class registers itself with ``<C>_swigregister`` so that
results of that class come back as its instances.
"""

from . import _qzmaestro

from ._qzmaestro import (  # noqa: F401  (module constants)
    QZMAESTRO_VERSION_MAJOR, QZMAESTRO_VERSION_MINOR, QZMAESTRO_VERSION_PATCH,
    TAG_NONE, TAG_TYPE, TAG_OWNER, TAG_NAME, TAG_ALL,
    PERCEPTION_NONE, PERCEPTION_CONNECTIVITY, PERCEPTION_RINGS, PERCEPTION_BOND_ORDERS,
    PERCEPTION_IMPLICIT_HYDROGENS, PERCEPTION_FORMAL_CHARGES, PERCEPTION_ALL, PERCEPTION_DEFAULT,
    WRITE_CREATE, WRITE_APPEND,
)


def _swig_repr(self):
    try:
        strthis = "proxy of " + self.this.__repr__()
    except AttributeError:
        strthis = ""
    return "<%s.%s; %s >" % (self.__class__.__module__, self.__class__.__name__, strthis)


def _ownership_property():
    """``thisown``: whether the Python object owns (and so destroys) its native object."""
    return property(lambda self: self.this.own(), lambda self, value: self.this.own(value),
                    doc="The membership flag")


class _Proxy(object):
    """Common base: instances carry their native object in the wrapper ``this``."""

    thisown = _ownership_property()
    __repr__ = _swig_repr


# --- Sequence iterators --------------------------------------------------------------------------


# --- String-to-string map ------------------------------------------------------------------------


# --- Record vectors ------------------------------------------------------------------------------


# --- Records -------------------------------------------------------------------------------------


# --- Errors --------------------------------------------------------------------------------------


# --- Configurations, tag converter and converter -------------------------------------------------


# --- Readers and writers -------------------------------------------------------------------------


# --- Module functions ----------------------------------------------------------------------------
