"""Every sprite registers its size, origin and a draw(svg, frame) function here."""

SPRITES = {}


def sprite(name, frames, w, h, origin=None, bbox=None, turns=False):
    """turns: drawn turned in play, so the game makes its turned rasters ahead."""
    def wrap(fn):
        SPRITES[name] = dict(frames=frames, w=w, h=h, origin=origin if origin is not None else (w / 2, h / 2),
                             bbox=bbox, turns=turns, draw=fn)
        return fn
    return wrap


def family(names, frames, w, h, origin=None, bbox=None):
    """One draw function for several sprites: fn(svg, frame, index_in_family)."""
    def wrap(fn):
        for k, name in enumerate(names):
            sprite(name, frames(k) if callable(frames) else frames, w, h, origin, bbox)(
                lambda svg, i, k=k: fn(svg, i, k))
        return fn
    return wrap
