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


class QZMaestroError(_Proxy):
    """The library's error for misuse of its objects; base of the two below. The module raises the
    interpreter's built-in errors (OSError, ValueError, RuntimeError), never these classes."""

    def __init__(self, message):
        _qzmaestro.QZMaestroError_swiginit(self, _qzmaestro.new_QZMaestroError(message))

    __swig_destroy__ = _qzmaestro.delete_QZMaestroError


_qzmaestro.QZMaestroError_swigregister(QZMaestroError)


class MaestroParseError(QZMaestroError):
    """A file that cannot be opened or parsed (raised as OSError)."""

    def __init__(self, message):
        _qzmaestro.MaestroParseError_swiginit(self, _qzmaestro.new_MaestroParseError(message))

    __swig_destroy__ = _qzmaestro.delete_MaestroParseError


_qzmaestro.MaestroParseError_swigregister(MaestroParseError)


class MaestroConvertError(QZMaestroError):
    """A record that cannot be converted (raised as ValueError)."""

    def __init__(self, message):
        _qzmaestro.MaestroConvertError_swiginit(self, _qzmaestro.new_MaestroConvertError(message))

    __swig_destroy__ = _qzmaestro.delete_MaestroConvertError


_qzmaestro.MaestroConvertError_swigregister(MaestroConvertError)


# --- Configurations, tag converter and converter -------------------------------------------------


class QZMaestroReaderConfig(_Proxy):
    """Tag style, perception steps and thread count of a multi-entry reader."""

    def __init__(self, *args):
        _qzmaestro.QZMaestroReaderConfig_swiginit(self, _qzmaestro.new_QZMaestroReaderConfig(*args))

    def SetTags(self, tags):
        return _qzmaestro.QZMaestroReaderConfig_SetTags(self, tags)

    def GetTags(self):
        return _qzmaestro.QZMaestroReaderConfig_GetTags(self)

    def SetPerception(self, perception):
        return _qzmaestro.QZMaestroReaderConfig_SetPerception(self, perception)

    def GetPerception(self):
        return _qzmaestro.QZMaestroReaderConfig_GetPerception(self)

    def SetNumThreads(self, count):
        return _qzmaestro.QZMaestroReaderConfig_SetNumThreads(self, count)

    def GetNumThreads(self):
        return _qzmaestro.QZMaestroReaderConfig_GetNumThreads(self)

    __swig_destroy__ = _qzmaestro.delete_QZMaestroReaderConfig


_qzmaestro.QZMaestroReaderConfig_swigregister(QZMaestroReaderConfig)


class QZMaestroWriterConfig(_Proxy):
    """Tag style, write mode and default owner of a molecule writer."""

    def __init__(self, *args):
        _qzmaestro.QZMaestroWriterConfig_swiginit(self, _qzmaestro.new_QZMaestroWriterConfig(*args))

    def SetTags(self, tags):
        return _qzmaestro.QZMaestroWriterConfig_SetTags(self, tags)

    def GetTags(self):
        return _qzmaestro.QZMaestroWriterConfig_GetTags(self)

    def SetMode(self, mode):
        return _qzmaestro.QZMaestroWriterConfig_SetMode(self, mode)

    def GetMode(self):
        return _qzmaestro.QZMaestroWriterConfig_GetMode(self)

    def SetDefaultOwner(self, owner):
        return _qzmaestro.QZMaestroWriterConfig_SetDefaultOwner(self, owner)

    def GetDefaultOwner(self):
        return _qzmaestro.QZMaestroWriterConfig_GetDefaultOwner(self)

    __swig_destroy__ = _qzmaestro.delete_QZMaestroWriterConfig


_qzmaestro.QZMaestroWriterConfig_swigregister(QZMaestroWriterConfig)


class QZMaestroTagConverter(_Proxy):
    """Full Maestro keys ("r_m_x_coord") to toolkit tag names under the tag style, and back."""

    def __init__(self, *args):
        _qzmaestro.QZMaestroTagConverter_swiginit(self, _qzmaestro.new_QZMaestroTagConverter(*args))

    def ToFormatted(self, key):
        return _qzmaestro.QZMaestroTagConverter_ToFormatted(self, key)

    def ToMaestroTag(self, *args):
        return _qzmaestro.QZMaestroTagConverter_ToMaestroTag(self, *args)

    @staticmethod
    def IsFullMaestroKey(key):
        return _qzmaestro.QZMaestroTagConverter_IsFullMaestroKey(key)

    def GetTags(self):
        return _qzmaestro.QZMaestroTagConverter_GetTags(self)

    def SetTags(self, tags):
        return _qzmaestro.QZMaestroTagConverter_SetTags(self, tags)

    def GetDefaultOwner(self):
        return _qzmaestro.QZMaestroTagConverter_GetDefaultOwner(self)

    def SetDefaultOwner(self, owner):
        return _qzmaestro.QZMaestroTagConverter_SetDefaultOwner(self, owner)

    __swig_destroy__ = _qzmaestro.delete_QZMaestroTagConverter


_qzmaestro.QZMaestroTagConverter_swigregister(QZMaestroTagConverter)


class MolConverter(_Proxy):
    """MaestroMol records to toolkit molecules and back; the first argument is the one filled."""

    def __init__(self, *args):
        _qzmaestro.MolConverter_swiginit(self, _qzmaestro.new_MolConverter(*args))

    def ConvertToQZ(self, mol, record):
        return _qzmaestro.MolConverter_ConvertToQZ(self, mol, record)

    def ConvertToMaestro(self, record, mol):
        return _qzmaestro.MolConverter_ConvertToMaestro(self, record, mol)

    def SetTagFormat(self, tags):
        return _qzmaestro.MolConverter_SetTagFormat(self, tags)

    def GetTagFormat(self):
        return _qzmaestro.MolConverter_GetTagFormat(self)

    def SetPerception(self, perception):
        return _qzmaestro.MolConverter_SetPerception(self, perception)

    def GetPerception(self):
        return _qzmaestro.MolConverter_GetPerception(self)

    __swig_destroy__ = _qzmaestro.delete_MolConverter


_qzmaestro.MolConverter_swigregister(MolConverter)


# --- Readers and writers -------------------------------------------------------------------------
#
# Each constructor also accepts an object of its own class: the new object takes over the open file
# and the old one is left empty (a second move from it raises RuntimeError).


class MaestroReader(_Proxy):
    """MaestroReader(filename): the entries of a Maestro file as MaestroMol records."""

    def __init__(self, *args):
        _qzmaestro.MaestroReader_swiginit(self, _qzmaestro.new_MaestroReader(*args))

    __swig_destroy__ = _qzmaestro.delete_MaestroReader

    def Read(self, mol):
        """Fills the MaestroMol with the next entry; False at the end of the file."""
        return _qzmaestro.MaestroReader_Read(self, mol)


_qzmaestro.MaestroReader_swigregister(MaestroReader)


class MaestroWriter(_Proxy):
    """MaestroWriter(filename[, mode]): MaestroMol records written as entries (WRITE_CREATE or
    WRITE_APPEND; append is refused for compressed names)."""

    def __init__(self, *args):
        _qzmaestro.MaestroWriter_swiginit(self, _qzmaestro.new_MaestroWriter(*args))

    __swig_destroy__ = _qzmaestro.delete_MaestroWriter

    def Write(self, mol):
        """Writes the MaestroMol as one entry; False when the output refused it."""
        return _qzmaestro.MaestroWriter_Write(self, mol)

    def Close(self):
        """Finishes the file; later writes raise RuntimeError, later closes do nothing."""
        return _qzmaestro.MaestroWriter_Close(self)


_qzmaestro.MaestroWriter_swigregister(MaestroWriter)


class QZMaestroReader(_Proxy):
    """QZMaestroReader(filename[, config]): the entries of a Maestro file as toolkit molecules, in
    file order. The reader keeps its own copy of the QZMaestroReaderConfig."""

    def __init__(self, *args):
        _qzmaestro.QZMaestroReader_swiginit(self, _qzmaestro.new_QZMaestroReader(*args))

    __swig_destroy__ = _qzmaestro.delete_QZMaestroReader

    def Read(self, mol):
        """Fills the molecule with the next entry; False at the end of the file."""
        return _qzmaestro.QZMaestroReader_Read(self, mol)

    def GetPerception(self):
        return _qzmaestro.QZMaestroReader_GetPerception(self)

    def GetTagFormat(self):
        return _qzmaestro.QZMaestroReader_GetTagFormat(self)

    def GetConfig(self):
        """A copy of the reader's configuration."""
        return _qzmaestro.QZMaestroReader_GetConfig(self)


_qzmaestro.QZMaestroReader_swigregister(QZMaestroReader)


class QZMaestroDesignUnitReader(_Proxy):
    """QZMaestroDesignUnitReader(filename[, config]): the entries of a Maestro file as design units,
    with replaceable ligand, solvent and cofactor atom predicates."""

    def __init__(self, *args):
        _qzmaestro.QZMaestroDesignUnitReader_swiginit(
            self, _qzmaestro.new_QZMaestroDesignUnitReader(*args))

    __swig_destroy__ = _qzmaestro.delete_QZMaestroDesignUnitReader

    def Read(self, du):
        """Fills the design unit from the next entry; False at the end of the file."""
        return _qzmaestro.QZMaestroDesignUnitReader_Read(self, du)

    def SetLigandPredicate(self, pred):
        """The reader keeps a copy of the predicate as it is now."""
        return _qzmaestro.QZMaestroDesignUnitReader_SetLigandPredicate(self, pred)

    def SetSolventPredicate(self, pred):
        """The reader keeps a copy of the predicate as it is now."""
        return _qzmaestro.QZMaestroDesignUnitReader_SetSolventPredicate(self, pred)

    def SetCofactorPredicate(self, pred):
        """The reader keeps a copy of the predicate as it is now."""
        return _qzmaestro.QZMaestroDesignUnitReader_SetCofactorPredicate(self, pred)

    def GetPerception(self):
        return _qzmaestro.QZMaestroDesignUnitReader_GetPerception(self)

    def GetTagFormat(self):
        return _qzmaestro.QZMaestroDesignUnitReader_GetTagFormat(self)

    def GetConfig(self):
        """A copy of the reader's configuration."""
        return _qzmaestro.QZMaestroDesignUnitReader_GetConfig(self)


_qzmaestro.QZMaestroDesignUnitReader_swigregister(QZMaestroDesignUnitReader)


class QZMaestroWriter(_Proxy):
    """QZMaestroWriter(filename[, mode or config]): toolkit molecules written as entries, one per
    conformer. A QZMaestroWriterConfig is read when the writer is made."""

    def __init__(self, *args):
        _qzmaestro.QZMaestroWriter_swiginit(self, _qzmaestro.new_QZMaestroWriter(*args))

    __swig_destroy__ = _qzmaestro.delete_QZMaestroWriter

    def Write(self, mol):
        """Writes the molecule; False when the output refused an entry."""
        return _qzmaestro.QZMaestroWriter_Write(self, mol)

    def Close(self):
        """Finishes the file; later writes raise RuntimeError, later closes do nothing."""
        return _qzmaestro.QZMaestroWriter_Close(self)


_qzmaestro.QZMaestroWriter_swigregister(QZMaestroWriter)


# --- Module functions ----------------------------------------------------------------------------


def QZReadMaestro(*args):
    """QZReadMaestro(filename, mol[, config]) -> bool

    Reads the file's first entry into mol (a quorvane.qzchem molecule); False, with mol untouched,
    when the file has none. config is a QZMaestroReaderConfig."""
    return _qzmaestro.QZReadMaestro(*args)


def QZReadMaestroDesignUnit(*args):
    """QZReadMaestroDesignUnit(filename, du[, config]) -> bool

    Reads the file's first entry into the design unit du; False, with du untouched, when the file
    has none. config is a QZMaestroReaderConfig."""
    return _qzmaestro.QZReadMaestroDesignUnit(*args)


def QZWriteMaestro(*args):
    """QZWriteMaestro(filename, mol[, config]) -> bool

    Writes mol to a new file (or appends, with a QZMaestroWriterConfig in WRITE_APPEND mode; not
    for compressed names)."""
    return _qzmaestro.QZWriteMaestro(*args)
