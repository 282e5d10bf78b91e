"""Maestro files (".mae", gzip ".maegz"/".mae.gz") for the toolkit's molecules and design units.

The classes here are thin proxies: every constructor, method and attribute forwards to the function
of the extension module ``_qzmaestro`` named after it (``new_<C>``, ``<C>_<method>``,
``<C>_<member>_get``/``_set``), and each class registers itself with ``<C>_swigregister`` so that
results of that class come back as its instances.
"""

from . import _qzmaestro
from ._proxy import _Proxy

from ._qzmaestro import (  # noqa: F401  (module constants)
    QZMAESTRO_VERSION_MAJOR, QZMAESTRO_VERSION_MINOR, QZMAESTRO_VERSION_PATCH,
    TAG_NONE, TAG_TYPE, TAG_OWNER, TAG_NAME, TAG_ALL,
    PERCEPTION_NONE, PERCEPTION_CONNECTIVITY, PERCEPTION_RINGS, PERCEPTION_BOND_ORDERS,
    PERCEPTION_IMPLICIT_HYDROGENS, PERCEPTION_FORMAL_CHARGES, PERCEPTION_ALL, PERCEPTION_DEFAULT,
    WRITE_CREATE, WRITE_APPEND,
)


# --- Sequence iterators --------------------------------------------------------------------------


class SwigPyIterator(_Proxy):
    """A position in a record vector or a string map; also a Python iterator over the rest of its
    container. Made only by the containers (``iterator()``, ``begin()``, ``find()``, ...)."""

    def __init__(self, *args, **kwargs):
        raise AttributeError("SwigPyIterator objects are made by the containers only")

    __swig_destroy__ = _qzmaestro.delete_SwigPyIterator

    def value(self):
        return _qzmaestro.SwigPyIterator_value(self)

    def incr(self, *args):
        return _qzmaestro.SwigPyIterator_incr(self, *args)

    def decr(self, *args):
        return _qzmaestro.SwigPyIterator_decr(self, *args)

    def distance(self, other):
        return _qzmaestro.SwigPyIterator_distance(self, other)

    def equal(self, other):
        return _qzmaestro.SwigPyIterator_equal(self, other)

    def copy(self):
        return _qzmaestro.SwigPyIterator_copy(self)

    def __next__(self):
        return _qzmaestro.SwigPyIterator___next__(self)

    def previous(self):
        return _qzmaestro.SwigPyIterator_previous(self)

    def advance(self, n):
        return _qzmaestro.SwigPyIterator_advance(self, n)

    def __eq__(self, other):
        return _qzmaestro.SwigPyIterator___eq__(self, other)

    def __ne__(self, other):
        return _qzmaestro.SwigPyIterator___ne__(self, other)

    def __iadd__(self, n):
        return _qzmaestro.SwigPyIterator___iadd__(self, n)

    def __isub__(self, n):
        return _qzmaestro.SwigPyIterator___isub__(self, n)

    def __add__(self, n):
        return _qzmaestro.SwigPyIterator___add__(self, n)

    def __sub__(self, *args):
        return _qzmaestro.SwigPyIterator___sub__(self, *args)

    def __iter__(self):
        return self


_qzmaestro.SwigPyIterator_swigregister(SwigPyIterator)


# --- String-to-string map ------------------------------------------------------------------------


class StringStringMap(_Proxy):
    """A mapping from str to str kept sorted by the keys' UTF-8 bytes. Iterating over it gives the
    keys, as for a dict; a missing key raises IndexError."""

    def iterator(self):
        return _qzmaestro.StringStringMap_iterator(self)

    def __iter__(self):
        return _qzmaestro.StringStringMap_key_iterator(self)

    def __bool__(self):
        return _qzmaestro.StringStringMap___bool__(self)

    def __len__(self):
        return _qzmaestro.StringStringMap___len__(self)

    def __getitem__(self, key):
        return _qzmaestro.StringStringMap___getitem__(self, key)

    def __delitem__(self, key):
        return _qzmaestro.StringStringMap___delitem__(self, key)

    def has_key(self, key):
        return _qzmaestro.StringStringMap_has_key(self, key)

    def keys(self):
        return _qzmaestro.StringStringMap_keys(self)

    def values(self):
        return _qzmaestro.StringStringMap_values(self)

    def items(self):
        return _qzmaestro.StringStringMap_items(self)

    def __contains__(self, key):
        return _qzmaestro.StringStringMap___contains__(self, key)

    def key_iterator(self):
        return _qzmaestro.StringStringMap_key_iterator(self)

    def value_iterator(self):
        return _qzmaestro.StringStringMap_value_iterator(self)

    def __setitem__(self, *args):
        return _qzmaestro.StringStringMap___setitem__(self, *args)

    def asdict(self):
        return _qzmaestro.StringStringMap_asdict(self)

    def __init__(self, *args):
        _qzmaestro.StringStringMap_swiginit(self, _qzmaestro.new_StringStringMap(*args))

    def empty(self):
        return _qzmaestro.StringStringMap_empty(self)

    def size(self):
        return _qzmaestro.StringStringMap_size(self)

    def swap(self, other):
        return _qzmaestro.StringStringMap_swap(self, other)

    def begin(self):
        return _qzmaestro.StringStringMap_begin(self)

    def end(self):
        return _qzmaestro.StringStringMap_end(self)

    def rbegin(self):
        return _qzmaestro.StringStringMap_rbegin(self)

    def rend(self):
        return _qzmaestro.StringStringMap_rend(self)

    def clear(self):
        return _qzmaestro.StringStringMap_clear(self)

    def get_allocator(self):
        return _qzmaestro.StringStringMap_get_allocator(self)

    def count(self, key):
        return _qzmaestro.StringStringMap_count(self, key)

    def erase(self, *args):
        return _qzmaestro.StringStringMap_erase(self, *args)

    def find(self, key):
        return _qzmaestro.StringStringMap_find(self, key)

    def lower_bound(self, key):
        return _qzmaestro.StringStringMap_lower_bound(self, key)

    def upper_bound(self, key):
        return _qzmaestro.StringStringMap_upper_bound(self, key)

    __swig_destroy__ = _qzmaestro.delete_StringStringMap


_qzmaestro.StringStringMap_swigregister(StringStringMap)


# --- Record vectors ------------------------------------------------------------------------------


class MaestroAtomVector(_Proxy):
    """A growable sequence of MaestroAtom records (an entry's ``atoms``). Indexing gives
    references that change the element in place; slices, ``pop()`` and iteration give copies."""

    def iterator(self):
        return _qzmaestro.MaestroAtomVector_iterator(self)

    __iter__ = iterator

    def __bool__(self):
        return _qzmaestro.MaestroAtomVector___bool__(self)

    def __len__(self):
        return _qzmaestro.MaestroAtomVector___len__(self)

    def __delitem__(self, *args):
        return _qzmaestro.MaestroAtomVector___delitem__(self, *args)

    def __getitem__(self, *args):
        return _qzmaestro.MaestroAtomVector___getitem__(self, *args)

    def __setitem__(self, *args):
        return _qzmaestro.MaestroAtomVector___setitem__(self, *args)

    def pop(self):
        return _qzmaestro.MaestroAtomVector_pop(self)

    def append(self, x):
        return _qzmaestro.MaestroAtomVector_append(self, x)

    def empty(self):
        return _qzmaestro.MaestroAtomVector_empty(self)

    def size(self):
        return _qzmaestro.MaestroAtomVector_size(self)

    def swap(self, v):
        return _qzmaestro.MaestroAtomVector_swap(self, v)

    def begin(self):
        return _qzmaestro.MaestroAtomVector_begin(self)

    def end(self):
        return _qzmaestro.MaestroAtomVector_end(self)

    def rbegin(self):
        return _qzmaestro.MaestroAtomVector_rbegin(self)

    def rend(self):
        return _qzmaestro.MaestroAtomVector_rend(self)

    def clear(self):
        return _qzmaestro.MaestroAtomVector_clear(self)

    def get_allocator(self):
        return _qzmaestro.MaestroAtomVector_get_allocator(self)

    def pop_back(self):
        return _qzmaestro.MaestroAtomVector_pop_back(self)

    def erase(self, *args):
        return _qzmaestro.MaestroAtomVector_erase(self, *args)

    def push_back(self, x):
        return _qzmaestro.MaestroAtomVector_push_back(self, x)

    def front(self):
        return _qzmaestro.MaestroAtomVector_front(self)

    def back(self):
        return _qzmaestro.MaestroAtomVector_back(self)

    def assign(self, n, x):
        return _qzmaestro.MaestroAtomVector_assign(self, n, x)

    def resize(self, *args):
        return _qzmaestro.MaestroAtomVector_resize(self, *args)

    def insert(self, *args):
        return _qzmaestro.MaestroAtomVector_insert(self, *args)

    def reserve(self, n):
        return _qzmaestro.MaestroAtomVector_reserve(self, n)

    def capacity(self):
        return _qzmaestro.MaestroAtomVector_capacity(self)

    def __init__(self, *args):
        _qzmaestro.MaestroAtomVector_swiginit(self, _qzmaestro.new_MaestroAtomVector(*args))

    __swig_destroy__ = _qzmaestro.delete_MaestroAtomVector


_qzmaestro.MaestroAtomVector_swigregister(MaestroAtomVector)


class MaestroBondVector(_Proxy):
    """A growable sequence of MaestroBond records (an entry's ``bonds``); behaves as
    MaestroAtomVector does."""

    def iterator(self):
        return _qzmaestro.MaestroBondVector_iterator(self)

    __iter__ = iterator

    def __bool__(self):
        return _qzmaestro.MaestroBondVector___bool__(self)

    def __len__(self):
        return _qzmaestro.MaestroBondVector___len__(self)

    def __delitem__(self, *args):
        return _qzmaestro.MaestroBondVector___delitem__(self, *args)

    def __getitem__(self, *args):
        return _qzmaestro.MaestroBondVector___getitem__(self, *args)

    def __setitem__(self, *args):
        return _qzmaestro.MaestroBondVector___setitem__(self, *args)

    def pop(self):
        return _qzmaestro.MaestroBondVector_pop(self)

    def append(self, x):
        return _qzmaestro.MaestroBondVector_append(self, x)

    def empty(self):
        return _qzmaestro.MaestroBondVector_empty(self)

    def size(self):
        return _qzmaestro.MaestroBondVector_size(self)

    def swap(self, v):
        return _qzmaestro.MaestroBondVector_swap(self, v)

    def begin(self):
        return _qzmaestro.MaestroBondVector_begin(self)

    def end(self):
        return _qzmaestro.MaestroBondVector_end(self)

    def rbegin(self):
        return _qzmaestro.MaestroBondVector_rbegin(self)

    def rend(self):
        return _qzmaestro.MaestroBondVector_rend(self)

    def clear(self):
        return _qzmaestro.MaestroBondVector_clear(self)

    def get_allocator(self):
        return _qzmaestro.MaestroBondVector_get_allocator(self)

    def pop_back(self):
        return _qzmaestro.MaestroBondVector_pop_back(self)

    def erase(self, *args):
        return _qzmaestro.MaestroBondVector_erase(self, *args)

    def push_back(self, x):
        return _qzmaestro.MaestroBondVector_push_back(self, x)

    def front(self):
        return _qzmaestro.MaestroBondVector_front(self)

    def back(self):
        return _qzmaestro.MaestroBondVector_back(self)

    def assign(self, n, x):
        return _qzmaestro.MaestroBondVector_assign(self, n, x)

    def resize(self, *args):
        return _qzmaestro.MaestroBondVector_resize(self, *args)

    def insert(self, *args):
        return _qzmaestro.MaestroBondVector_insert(self, *args)

    def reserve(self, n):
        return _qzmaestro.MaestroBondVector_reserve(self, n)

    def capacity(self):
        return _qzmaestro.MaestroBondVector_capacity(self)

    def __init__(self, *args):
        _qzmaestro.MaestroBondVector_swiginit(self, _qzmaestro.new_MaestroBondVector(*args))

    __swig_destroy__ = _qzmaestro.delete_MaestroBondVector


_qzmaestro.MaestroBondVector_swigregister(MaestroBondVector)


# --- Records -------------------------------------------------------------------------------------


class MaestroAtom(_Proxy):
    """One row of an entry's atom table. ``properties`` is a view of the atom's own map of the
    columns without a field (text under their full Maestro key)."""

    atomic_number = property(_qzmaestro.MaestroAtom_atomic_number_get,
                             _qzmaestro.MaestroAtom_atomic_number_set)
    x = property(_qzmaestro.MaestroAtom_x_get, _qzmaestro.MaestroAtom_x_set)
    y = property(_qzmaestro.MaestroAtom_y_get, _qzmaestro.MaestroAtom_y_set)
    z = property(_qzmaestro.MaestroAtom_z_get, _qzmaestro.MaestroAtom_z_set)
    formal_charge = property(_qzmaestro.MaestroAtom_formal_charge_get,
                             _qzmaestro.MaestroAtom_formal_charge_set)
    atom_name = property(_qzmaestro.MaestroAtom_atom_name_get, _qzmaestro.MaestroAtom_atom_name_set)
    residue_name = property(_qzmaestro.MaestroAtom_residue_name_get,
                            _qzmaestro.MaestroAtom_residue_name_set)
    residue_number = property(_qzmaestro.MaestroAtom_residue_number_get,
                              _qzmaestro.MaestroAtom_residue_number_set)
    chain_id = property(_qzmaestro.MaestroAtom_chain_id_get, _qzmaestro.MaestroAtom_chain_id_set)
    insert_code = property(_qzmaestro.MaestroAtom_insert_code_get,
                           _qzmaestro.MaestroAtom_insert_code_set)
    bfactor = property(_qzmaestro.MaestroAtom_bfactor_get, _qzmaestro.MaestroAtom_bfactor_set)
    occupancy = property(_qzmaestro.MaestroAtom_occupancy_get, _qzmaestro.MaestroAtom_occupancy_set)
    is_ligand_atom = property(_qzmaestro.MaestroAtom_is_ligand_atom_get,
                              _qzmaestro.MaestroAtom_is_ligand_atom_set)
    properties = property(_qzmaestro.MaestroAtom_properties_get,
                          _qzmaestro.MaestroAtom_properties_set)

    def __init__(self):
        _qzmaestro.MaestroAtom_swiginit(self, _qzmaestro.new_MaestroAtom())

    __swig_destroy__ = _qzmaestro.delete_MaestroAtom


_qzmaestro.MaestroAtom_swigregister(MaestroAtom)


class MaestroBond(_Proxy):
    """One row of an entry's bond table; the atom indices are 0-based positions in the entry's
    atoms."""

    atom1_index = property(_qzmaestro.MaestroBond_atom1_index_get,
                           _qzmaestro.MaestroBond_atom1_index_set)
    atom2_index = property(_qzmaestro.MaestroBond_atom2_index_get,
                           _qzmaestro.MaestroBond_atom2_index_set)
    order = property(_qzmaestro.MaestroBond_order_get, _qzmaestro.MaestroBond_order_set)

    def __init__(self):
        _qzmaestro.MaestroBond_swiginit(self, _qzmaestro.new_MaestroBond())

    __swig_destroy__ = _qzmaestro.delete_MaestroBond


_qzmaestro.MaestroBond_swigregister(MaestroBond)


class MaestroMol(_Proxy):
    """One connection-table entry. ``atoms``, ``bonds`` and ``ct_properties`` are views of the
    entry's own containers (they keep the entry alive); assigning to them copies."""

    title = property(_qzmaestro.MaestroMol_title_get, _qzmaestro.MaestroMol_title_set)
    atoms = property(_qzmaestro.MaestroMol_atoms_get, _qzmaestro.MaestroMol_atoms_set)
    bonds = property(_qzmaestro.MaestroMol_bonds_get, _qzmaestro.MaestroMol_bonds_set)
    ct_properties = property(_qzmaestro.MaestroMol_ct_properties_get,
                             _qzmaestro.MaestroMol_ct_properties_set)

    def __init__(self):
        _qzmaestro.MaestroMol_swiginit(self, _qzmaestro.new_MaestroMol())

    def NumAtoms(self):
        return _qzmaestro.MaestroMol_NumAtoms(self)

    def NumBonds(self):
        return _qzmaestro.MaestroMol_NumBonds(self)

    def ToString(self):
        return _qzmaestro.MaestroMol_ToString(self)

    __swig_destroy__ = _qzmaestro.delete_MaestroMol


_qzmaestro.MaestroMol_swigregister(MaestroMol)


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
