"""The toolkit's molecules, design units and atom predicates.

Molecules (``QZGraphMol``, ``QZMol``), design units and predicates are proxies: each carries its
native object in the wrapper ``this`` and forwards every call to the function of the extension
module ``_qzchem`` named after it. Atoms, bonds and conformers are the molecule plus an index:
each call finds the element again, so an element whose molecule was cleared or refilled raises
IndexError (or answers for the element that now has the index) instead of touching freed memory.
"""

from . import _qzchem
from ._proxy import _Proxy


# --- Molecules -----------------------------------------------------------------------------------


class QZMolBase(_Proxy):
    """The molecule interface; made through ``QZGraphMol`` or ``QZMol``."""

    def __init__(self, *args, **kwargs):
        raise AttributeError("No constructor defined - class is abstract")

    def NumAtoms(self): return _qzchem.QZMolBase_NumAtoms(self)
    def NumBonds(self): return _qzchem.QZMolBase_NumBonds(self)
    def GetMaxAtomIdx(self): return _qzchem.QZMolBase_GetMaxAtomIdx(self)
    def GetMaxBondIdx(self): return _qzchem.QZMolBase_GetMaxBondIdx(self)
    def GetTitle(self): return _qzchem.QZMolBase_GetTitle(self)
    def SetTitle(self, title): return _qzchem.QZMolBase_SetTitle(self, title)
    def GetDimension(self): return _qzchem.QZMolBase_GetDimension(self)
    def SetDimension(self, dimension): return _qzchem.QZMolBase_SetDimension(self, dimension)
    def GetEnergy(self): return _qzchem.QZMolBase_GetEnergy(self)
    def SetEnergy(self, energy): return _qzchem.QZMolBase_SetEnergy(self, energy)
    def Clear(self): return _qzchem.QZMolBase_Clear(self)
    def CopyFrom(self, source): return _qzchem.QZMolBase_CopyFrom(self, source)

    def NewAtom(self, atomic_number):
        return QZAtomBase(self, _qzchem.QZMolBase_NewAtom(self, atomic_number))

    def NewBond(self, begin, end, order):
        index = _qzchem.QZMolBase_NewBond(self, _atom_index(begin), _atom_index(end), order)
        return QZBondBase(self, index)

    def GetAtom(self, index):
        """The atom with this index (IndexError when there is none)."""
        _qzchem.QZAtomBase_GetIdx(self, index)
        return QZAtomBase(self, index)

    def GetBond(self, first, second=None):
        """The bond with this index, or the bond joining two atoms (None when there is none)."""
        if second is None:
            _qzchem.QZBondBase_GetIdx(self, first)
            return QZBondBase(self, first)
        index = _qzchem.QZMolBase_GetBond(self, _atom_index(first), _atom_index(second))
        return None if index is None else QZBondBase(self, index)

    def GetAtoms(self, *pred):
        return [QZAtomBase(self, i) for i in _qzchem.QZMolBase_GetAtoms(self, *pred)]

    def GetBonds(self):
        return [QZBondBase(self, i) for i in _qzchem.QZMolBase_GetBonds(self)]

    # Typed generic data by name.
    def HasData(self, name): return _qzchem.QZBase_HasData(self, None, name)
    def DeleteData(self, name): return _qzchem.QZBase_DeleteData(self, None, name)
    def GetDataNames(self): return _qzchem.QZBase_GetDataNames(self, None)
    def GetIntData(self, name): return _qzchem.QZBase_GetIntData(self, None, name)
    def GetDoubleData(self, name): return _qzchem.QZBase_GetDoubleData(self, None, name)
    def GetStringData(self, name): return _qzchem.QZBase_GetStringData(self, None, name)
    def GetBoolData(self, name): return _qzchem.QZBase_GetBoolData(self, None, name)
    def SetIntData(self, name, value): return _qzchem.QZBase_SetIntData(self, None, name, value)
    def SetDoubleData(self, name, value):
        return _qzchem.QZBase_SetDoubleData(self, None, name, value)
    def SetStringData(self, name, value):
        return _qzchem.QZBase_SetStringData(self, None, name, value)
    def SetBoolData(self, name, value): return _qzchem.QZBase_SetBoolData(self, None, name, value)


class QZGraphMol(QZMolBase):
    """A single-conformer molecule: ``QZGraphMol()``, ``QZGraphMol(type_code)`` or a copy of any
    molecule, ``QZGraphMol(mol)``."""

    def __init__(self, *args):
        _qzchem.QZGraphMol_swiginit(self, _qzchem.new_QZGraphMol(*args))

    __swig_destroy__ = _qzchem.delete_QZGraphMol


_qzchem.QZGraphMol_swigregister(QZGraphMol)


class QZMol(QZMolBase):
    """A multi-conformer molecule: ``QZMol()``, ``QZMol(type_code)`` or ``QZMol(mol)``."""

    def __init__(self, *args):
        _qzchem.QZMol_swiginit(self, _qzchem.new_QZMol(*args))

    __swig_destroy__ = _qzchem.delete_QZMol

    def NumConfs(self): return _qzchem.QZMCMolBase_NumConfs(self)

    def GetConfs(self):
        return [QZConfBase(self, i) for i in _qzchem.QZMCMolBase_GetConfs(self)]

    def GetActive(self): return QZConfBase(self, _qzchem.QZMCMolBase_GetActiveIdx(self))

    def NewConf(self, coords):
        """A conformer from one (x, y, z) per atom index up to GetMaxAtomIdx()."""
        return QZConfBase(self, _qzchem.QZMCMolBase_NewConf(self, coords))


_qzchem.QZMol_swigregister(QZMol)


def _atom_index(atom):
    return atom._idx if isinstance(atom, QZAtomBase) else atom


class _Element(object):
    """An atom, bond or conformer: its molecule object and its index."""

    __slots__ = ("_mol", "_idx")

    def __init__(self, mol, index):
        self._mol = mol
        self._idx = index

    def GetParent(self): return self._mol

    def __eq__(self, other):
        return (type(self) is type(other) and self._idx == other._idx
                and int(self._mol.this) == int(other._mol.this))

    def __ne__(self, other):
        return not self == other

    def __hash__(self):
        return hash((type(self).__name__, int(self._mol.this), self._idx))

    def __repr__(self):
        return "<%s.%s %d>" % (self.__class__.__module__, self.__class__.__name__, self._idx)


class QZAtomBase(_Element):
    """An atom of a molecule; obtained from the molecule, never constructed directly."""

    __slots__ = ()

    def GetIdx(self): return _qzchem.QZAtomBase_GetIdx(self._mol, self._idx)
    def GetAtomicNum(self): return _qzchem.QZAtomBase_GetAtomicNum(self._mol, self._idx)
    def SetAtomicNum(self, number):
        return _qzchem.QZAtomBase_SetAtomicNum(self._mol, self._idx, number)
    def GetName(self): return _qzchem.QZAtomBase_GetName(self._mol, self._idx)
    def SetName(self, name): return _qzchem.QZAtomBase_SetName(self._mol, self._idx, name)
    def GetFormalCharge(self): return _qzchem.QZAtomBase_GetFormalCharge(self._mol, self._idx)
    def SetFormalCharge(self, charge):
        return _qzchem.QZAtomBase_SetFormalCharge(self._mol, self._idx, charge)
    def GetPartialCharge(self): return _qzchem.QZAtomBase_GetPartialCharge(self._mol, self._idx)
    def SetPartialCharge(self, charge):
        return _qzchem.QZAtomBase_SetPartialCharge(self._mol, self._idx, charge)
    def GetIsotope(self): return _qzchem.QZAtomBase_GetIsotope(self._mol, self._idx)
    def SetIsotope(self, mass): return _qzchem.QZAtomBase_SetIsotope(self._mol, self._idx, mass)
    def GetImplicitHCount(self): return _qzchem.QZAtomBase_GetImplicitHCount(self._mol, self._idx)
    def SetImplicitHCount(self, count):
        return _qzchem.QZAtomBase_SetImplicitHCount(self._mol, self._idx, count)
    def GetMapIdx(self): return _qzchem.QZAtomBase_GetMapIdx(self._mol, self._idx)
    def SetMapIdx(self, index): return _qzchem.QZAtomBase_SetMapIdx(self._mol, self._idx, index)
    def GetDegree(self): return _qzchem.QZAtomBase_GetDegree(self._mol, self._idx)
    def GetExplicitDegree(self): return _qzchem.QZAtomBase_GetExplicitDegree(self._mol, self._idx)
    def GetHvyDegree(self): return _qzchem.QZAtomBase_GetHvyDegree(self._mol, self._idx)
    def GetValence(self): return _qzchem.QZAtomBase_GetValence(self._mol, self._idx)
    def GetTotalHCount(self): return _qzchem.QZAtomBase_GetTotalHCount(self._mol, self._idx)
    def IsAromatic(self): return _qzchem.QZAtomBase_IsAromatic(self._mol, self._idx)
    def IsInRing(self): return _qzchem.QZAtomBase_IsInRing(self._mol, self._idx)
    def IsHydrogen(self): return _qzchem.QZAtomBase_IsHydrogen(self._mol, self._idx)
    def GetCoords(self): return _qzchem.QZAtomBase_GetCoords(self._mol, self._idx)
    def SetCoords(self, xyz): return _qzchem.QZAtomBase_SetCoords(self._mol, self._idx, xyz)

    def IsConnected(self, other):
        return _qzchem.QZAtomBase_IsConnected(self._mol, self._idx, _atom_index(other))

    def GetAtoms(self):
        return [QZAtomBase(self._mol, i) for i in _qzchem.QZAtomBase_GetAtoms(self._mol, self._idx)]

    def GetBonds(self):
        return [QZBondBase(self._mol, i) for i in _qzchem.QZAtomBase_GetBonds(self._mol, self._idx)]

    def GetBond(self, other):
        return self._mol.GetBond(self, other)

    # Typed generic data by name.
    def HasData(self, name): return _qzchem.QZBase_HasData(self._mol, self._idx, name)
    def DeleteData(self, name): return _qzchem.QZBase_DeleteData(self._mol, self._idx, name)
    def GetDataNames(self): return _qzchem.QZBase_GetDataNames(self._mol, self._idx)
    def GetIntData(self, name): return _qzchem.QZBase_GetIntData(self._mol, self._idx, name)
    def GetDoubleData(self, name): return _qzchem.QZBase_GetDoubleData(self._mol, self._idx, name)
    def GetStringData(self, name): return _qzchem.QZBase_GetStringData(self._mol, self._idx, name)
    def GetBoolData(self, name): return _qzchem.QZBase_GetBoolData(self._mol, self._idx, name)
    def SetIntData(self, name, value):
        return _qzchem.QZBase_SetIntData(self._mol, self._idx, name, value)
    def SetDoubleData(self, name, value):
        return _qzchem.QZBase_SetDoubleData(self._mol, self._idx, name, value)
    def SetStringData(self, name, value):
        return _qzchem.QZBase_SetStringData(self._mol, self._idx, name, value)
    def SetBoolData(self, name, value):
        return _qzchem.QZBase_SetBoolData(self._mol, self._idx, name, value)


class QZBondBase(_Element):
    """A bond of a molecule; obtained from the molecule, never constructed directly."""

    __slots__ = ()

    def GetIdx(self): return _qzchem.QZBondBase_GetIdx(self._mol, self._idx)
    def GetBgnIdx(self): return _qzchem.QZBondBase_GetBgnIdx(self._mol, self._idx)
    def GetEndIdx(self): return _qzchem.QZBondBase_GetEndIdx(self._mol, self._idx)
    def GetOrder(self): return _qzchem.QZBondBase_GetOrder(self._mol, self._idx)
    def SetOrder(self, order): return _qzchem.QZBondBase_SetOrder(self._mol, self._idx, order)
    def GetIntType(self): return _qzchem.QZBondBase_GetIntType(self._mol, self._idx)
    def IsAromatic(self): return _qzchem.QZBondBase_IsAromatic(self._mol, self._idx)
    def IsInRing(self): return _qzchem.QZBondBase_IsInRing(self._mol, self._idx)

    def _atom(self, index):
        return None if index is None else QZAtomBase(self._mol, index)

    def GetBgn(self): return self._atom(self.GetBgnIdx())
    def GetEnd(self): return self._atom(self.GetEndIdx())

    def GetNbr(self, atom):
        return self._atom(_qzchem.QZBondBase_GetNbrIdx(self._mol, self._idx, _atom_index(atom)))


class QZConfBase(_Element):
    """A conformer of a multi-conformer molecule, by conformer index."""

    __slots__ = ()

    def GetIdx(self): return _qzchem.QZConfBase_GetIdx(self._mol, self._idx)
    def GetTitle(self): return _qzchem.QZConfBase_GetTitle(self._mol, self._idx)
    def GetEnergy(self): return _qzchem.QZConfBase_GetEnergy(self._mol, self._idx)

    def GetCoords(self, atom):
        return _qzchem.QZConfBase_GetCoords(self._mol, self._idx, _atom_index(atom))


# --- Residues and SD data ------------------------------------------------------------------------


class QZResidue(object):
    """The residue record of an atom, as a plain value (field names as in the toolkit)."""

    _FIELDS = ("Name", "Occupancy", "BFactor", "ResidueNumber", "SerialNumber", "ModelNumber",
               "FragmentNumber", "SecondaryStructure", "AlternateLocation", "InsertCode",
               "HetAtom", "SequenceId", "SubChainId", "ChainId", "EntityId")

    def __init__(self, **fields):
        self.__dict__.update(_qzchem.QZResidueDefaults())
        for name, value in fields.items():
            if name not in self._FIELDS:
                raise TypeError("QZResidue has no field '%s'" % name)
            setattr(self, name, value)

    def _fields(self):
        return {name: getattr(self, name) for name in self._FIELDS}

    def __eq__(self, other):
        return isinstance(other, QZResidue) and self._fields() == other._fields()

    def __repr__(self):
        return "QZResidue(%s)" % ", ".join("%s=%r" % item for item in self._fields().items())


def _as_residue(fields):
    residue = QZResidue.__new__(QZResidue)
    residue.__dict__.update(fields)
    return residue


def QZGetAtomResidue(atom):
    """The atom's residue record (the defaults when it has none)."""
    return _as_residue(_qzchem.QZGetAtomResidue(atom._mol, atom._idx))


def QZSetAtomResidue(atom, residue):
    return _qzchem.QZSetAtomResidue(atom._mol, atom._idx, residue._fields())


def QZAtomHasResidueData(atom):
    return _qzchem.QZAtomHasResidueData(atom._mol, atom._idx)


def QZGetSDDataPairs(mol):
    """The molecule's SD data as a list of (key, value) in stored order."""
    return _qzchem.QZGetSDDataPairs(mol)


def QZAddSDData(mol, key, value): return _qzchem.QZAddSDData(mol, key, value)
def QZSetSDData(mol, key, value): return _qzchem.QZSetSDData(mol, key, value)
def QZGetSDData(mol, key): return _qzchem.QZGetSDData(mol, key)
def QZHasSDData(mol): return _qzchem.QZHasSDData(mol)
def QZDeleteSDData(mol): return _qzchem.QZDeleteSDData(mol)


def QZGetElementSymbol(atomic_number): return _qzchem.QZGetElementSymbol(atomic_number)


def QZParseSmiles(mol, smiles):
    """Adds the molecule of a SMILES text to mol; False when the text is refused."""
    return _qzchem.QZParseSmiles(mol, smiles)


def QZCountSmartsMatches(mol, smarts, unique=True):
    """The number of matches of the SMARTS pattern in mol; ValueError when it does not parse."""
    return _qzchem.QZCountSmartsMatches(mol, smarts, unique)


# --- Design units --------------------------------------------------------------------------------


class QZDesignUnit(_Proxy):
    """A design unit: ``QZDesignUnit()`` (to be filled by a reader) or
    ``QZDesignUnit(protein, ligand, solvent, cofactors, protein_component_id)``."""

    def __init__(self, *args):
        _qzchem.QZDesignUnit_swiginit(self, _qzchem.new_QZDesignUnit(*args))

    __swig_destroy__ = _qzchem.delete_QZDesignUnit

    def GetTitle(self): return _qzchem.QZDesignUnit_GetTitle(self)

    def GetComponents(self, mask=0xFFFFFFFF):
        """(component name, QZGraphMol copy) for each component whose id is in the mask."""
        return _qzchem.QZDesignUnit_GetComponents(self, mask)


_qzchem.QZDesignUnit_swigregister(QZDesignUnit)


# --- Atom predicates -----------------------------------------------------------------------------


class QZUnaryAtomPred(_Proxy):
    """The atom predicate interface; made through one of the predicate classes below."""

    def __init__(self, *args, **kwargs):
        raise AttributeError("No constructor defined - class is abstract")

    def __call__(self, atom):
        return _qzchem.QZUnaryAtomPred___call__(self, atom._mol, atom._idx)


class QZIsTrueAtom(QZUnaryAtomPred):
    """Accepts every atom."""

    def __init__(self):
        _qzchem.QZIsTrueAtom_swiginit(self, _qzchem.new_QZIsTrueAtom())

    __swig_destroy__ = _qzchem.delete_QZIsTrueAtom


_qzchem.QZIsTrueAtom_swigregister(QZIsTrueAtom)


class QZIsHeavy(QZUnaryAtomPred):
    """Accepts atoms with an atomic number above 1."""

    def __init__(self):
        _qzchem.QZIsHeavy_swiginit(self, _qzchem.new_QZIsHeavy())

    __swig_destroy__ = _qzchem.delete_QZIsHeavy


_qzchem.QZIsHeavy_swigregister(QZIsHeavy)


class QZHasAtomicNum(QZUnaryAtomPred):
    """Accepts atoms of one element."""

    def __init__(self, atomic_number):
        _qzchem.QZHasAtomicNum_swiginit(self, _qzchem.new_QZHasAtomicNum(atomic_number))

    __swig_destroy__ = _qzchem.delete_QZHasAtomicNum


_qzchem.QZHasAtomicNum_swigregister(QZHasAtomicNum)


class QZIsWater(QZUnaryAtomPred):
    """Accepts water oxygens (and, on request, their hydrogens and hydroxide/hydronium ions)."""

    def __init__(self, *args):
        _qzchem.QZIsWater_swiginit(self, _qzchem.new_QZIsWater(*args))

    __swig_destroy__ = _qzchem.delete_QZIsWater


_qzchem.QZIsWater_swigregister(QZIsWater)


class QZAtomMatchResidue(QZUnaryAtomPred):
    """Accepts atoms whose residue text "Name:Number:InsertCode:Chain[:Fragment[:AltLoc]]"
    matches one of the given regular expressions, e.g. ``QZAtomMatchResidue(["HOH:.*:.*:.*"])``."""

    def __init__(self, descriptions):
        _qzchem.QZAtomMatchResidue_swiginit(self, _qzchem.new_QZAtomMatchResidue(descriptions))

    __swig_destroy__ = _qzchem.delete_QZAtomMatchResidue


_qzchem.QZAtomMatchResidue_swigregister(QZAtomMatchResidue)
