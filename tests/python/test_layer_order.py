"""docs/MAINTAINING.md quotes the layer order that scripts/check-layers prints and checks against."""
import importlib.machinery
import importlib.util
import pathlib

REPO = pathlib.Path(__file__).resolve().parents[2]


def check_layers():
    script = str(REPO / "scripts" / "check-layers")
    loader = importlib.machinery.SourceFileLoader("check_layers", script)
    spec = importlib.util.spec_from_loader("check_layers", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def test_the_maintainers_guide_quotes_the_printed_layer_order():
    order = check_layers().layer_order()
    assert f"```\n{order}\n```\n" in (REPO / "docs" / "MAINTAINING.md").read_text(encoding="utf-8")


def test_every_layer_is_a_folder_of_the_tree():
    for folder, _ in check_layers().LAYERS:
        assert (REPO / folder).is_dir(), folder
