# SPDX-License-Identifier: MIT
"""Dask: a large array evaluated in chunks on a cluster of worker processes gives
exactly the bits of the single-process evaluation, and every worker has the same
fingerprint."""
import numpy as np
import pytest

import detmath
import detmath.cr
from conftest import assert_same_bits

da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=3, threads_per_worker=2, processes=True,
                                  dashboard_address=None, worker_dashboard_address=None) as cluster:
        with distributed.Client(cluster) as c:
            yield c


def test_chunks_on_workers_equal_one_process(client):
    rng = np.random.default_rng(7)
    n = 3_000_000
    x = (rng.standard_normal(n) * 30).astype(np.float32)
    y = rng.integers(0, 2**32, n, dtype=np.uint64).astype(np.uint32).view(np.float32)
    order = rng.integers(-5, 6, n).astype(np.int32)
    dx, dy = da.from_array(x, chunks=250_000), da.from_array(y, chunks=250_000)
    dn = da.from_array(order, chunks=250_000)
    lazy = {
        "sin": (detmath.sin(dx), detmath.sin(x)),
        "pow": (detmath.pow(dx, dy), detmath.pow(x, y)),
        "cr.exp": (detmath.cr.exp(dx), detmath.cr.exp(x)),
        "atan2 of a reversed chunked array": (detmath.atan2(dy[::-1], dx), detmath.atan2(y[::-1], x)),
        "jn": (detmath.jn(dn, dx), detmath.jn(order, x)),
        "lgamma": (da.map_blocks(lambda b: detmath.lgamma(b)[0], dx), detmath.lgamma(x)[0]),
        "sign of lgamma": (da.map_blocks(lambda b: detmath.lgamma(b)[1], dx, dtype=np.int32), detmath.lgamma(x)[1]),
    }
    assert all(isinstance(d, da.Array) for d, _ in lazy.values())
    results = client.compute([d for d, _ in lazy.values()], sync=True)
    assert len(client.scheduler_info()["workers"]) == 3
    for (what, (_, want)), got in zip(lazy.items(), results):
        assert_same_bits(got, want, what)


def test_every_worker_has_the_same_fingerprint(client):
    prints = client.run(detmath.fingerprint)
    assert len(prints) == 3
    assert all(p == detmath.fingerprint() for p in prints.values())
