"""What the proxy classes of both extension modules share: the base class whose instances carry
their native object in the wrapper ``this``. Private to the package; it imports neither extension
module, so importing one proxy module never loads the other's."""


def _swig_repr(self):
    try:
        strthis = "proxy of " + self.this.__repr__()
    except AttributeError:
        strthis = ""
    return "<%s.%s; %s >" % (self.__class__.__module__, self.__class__.__name__, strthis)


class _Proxy(object):
    """Common base: instances carry their native object in the wrapper ``this``."""

    # Whether the Python object owns (and so destroys) its native object.
    thisown = property(lambda self: self.this.own(), lambda self, value: self.this.own(value),
                       doc="The membership flag")
    __repr__ = _swig_repr
